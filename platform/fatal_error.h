// What the user is told when the program cannot start, the same on every system: one sentence
// in Japanese, and beneath it the detail for whoever looks into it.
#pragma once

#include <string>
#include <string_view>

namespace platform {

struct FatalErrorMessage {
  std::string title;  // the error box's title: the program's name
  std::string text;   // UTF-8
};

// `program_name` as the user knows it (may be empty); `detail` what went wrong, as found.
FatalErrorMessage ComposeFatalError(std::string_view program_name, std::string_view detail);

}  // namespace platform
