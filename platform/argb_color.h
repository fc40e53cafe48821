// Colours as the layout and the styles write them: "#AARRGGBB", kept as ARGB in 32 bits.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// nullopt unless `text` is '#' and exactly eight hexadecimal digits.
std::optional<std::uint32_t> ParseArgb(std::string_view text);

}  // namespace platform
