// Arbitrary bytes as the layout: refused with an error or loaded, never a crash. Input up to
// the first NUL is the master layout; what follows, if anything, replaces the desktop view.
// A layout that loads is then driven a little, since its controls may be unusual.
#include <optional>
#include <string>
#include <string_view>

#include "drill_session.h"
#include "ui/embedded_layout.h"

namespace {

// Tab through every control, press each, switch pace, then run the timer for a while.
constexpr std::uint8_t kDrive[] = {0, 6,  3,  7,  14, 7, 15, 7, 15, 4,   2, 0, 9, 60, 1,
                                   1, 10, 40, 11, 2,  5, 3,  0, 10, 255, 6, 4, 6, 1,  12};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t nul = bytes.find('\0');
  const std::string master(bytes.substr(0, nul));
  std::optional<std::string> view;
  if (nul != std::string_view::npos) view = std::string(bytes.substr(nul + 1));

  fuzz::DrillSession session([&](std::string_view name) -> std::optional<std::string> {
    if (name == "TFORM1") return master;
    if (name == "TFORM1_WINDOWS") return view ? view : EmbeddedLayout(name);
    return std::nullopt;
  });
  if (!session.StartError().empty()) return 0;
  fuzz::ByteReader drive(kDrive);
  while (!drive.Empty() && session.Step(drive)) {
  }
  return 0;
}
