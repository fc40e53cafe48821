// The stock desktop look of a Windows version, kept as data in the program file: what a
// control's StyledSettings leave to the style (font family, default text size, weight, text
// colour) and the sizes the controls draw their marks and frames with. The Win32 backend picks
// one by the running Windows version and draws with it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text.h"
#include "platform/text_settings.h"

namespace platform {

struct DesktopStyle {
  std::string Name;  // "Windows 10"
  // Faces for Japanese text, best first: the first one installed is used.
  std::vector<UnicodeString> FontFamilies;
  double FontSize = 0;  // logical units, for texts whose size the style supplies
  FontWeight Weight = FontWeight::Regular;
  std::uint32_t FontColor = 0;  // ARGB
  // The check box's mark, square, where the theme gives no size; the gap between mark and
  // text; and where the text of a radio button or check box begins, from its left edge.
  double MarkSize = 0;
  double MarkGap = 0;
  double MarkTextIndent = 0;
  // The list's border line, and the room left of an item's text.
  double ListFrameWidth = 0;
  double ListItemPadding = 0;
};

// Either a style or the reason the data is not one.
struct DesktopStyleResult {
  std::optional<DesktopStyle> Style;
  std::string Error;
};

// Reads style data (JSON, UTF-8). Every field is required and checked; anything else is an
// error, never a crash.
DesktopStyleResult ParseDesktopStyle(std::string_view json);

// The style resource `name` as the program file carries it (`data`, nullopt for none): like
// the layout, the style is part of the program file, so on every system a missing or damaged
// one is an error that ends the start-up in the fatal error box, never a style guessed around.
DesktopStyleResult ReadStyleResource(std::string_view name, const std::optional<std::string>& data);

enum class DesktopStyleKind { kWindows7, kWindows8, kWindows10, kWindows11 };

// The version the system reports about itself (not the one shown to old programs).
struct WindowsVersion {
  unsigned long Major = 0;
  unsigned long Minor = 0;
  unsigned long Build = 0;
};

// Windows 11 is 10.0 from build 22000 on; 8.1 looks like 8, Vista like 7; a version older than
// Vista, or none at all, gets the oldest style.
DesktopStyleKind StyleForWindowsVersion(const WindowsVersion& version);

// The name of the style's RCDATA resource in the program file ("WIN10STYLE").
std::string_view StyleResourceName(DesktopStyleKind kind);

}  // namespace platform
