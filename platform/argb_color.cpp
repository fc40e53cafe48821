/*
 * Parses a colour strictly, rejecting the whole text at the first bad character.
 */
#include "platform/argb_color.h"

namespace platform {

std::optional<std::uint32_t> ParseArgb(std::string_view text) {
  if (text.size() != 9 || text[0] != '#') return std::nullopt;
  std::uint32_t argb = 0;
  for (const char c : text.substr(1)) {
    const int digit = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                             : -1;
    if (digit < 0) return std::nullopt;
    // Each digit shifts in four bits, so eight fill the word and the first two end up as alpha.
    argb = argb << 4 | static_cast<std::uint32_t>(digit);
  }
  return argb;
}

}  // namespace platform
