// The fonts of one DPI, in the face and default size the desktop style gives: its first
// Japanese face that is installed, else the system's message font face.
#pragma once

#include <windows.h>

#include <map>
#include <optional>
#include <tuple>

#include "platform/desktop_style.h"
#include "platform/win32/win32_gdi_object.h"

namespace platform::win32 {

class FontCache {
 public:
  // `style` is borrowed and outlives the cache.
  FontCache(UINT dpi, const DesktopStyle& style);

  UINT ForDpi() const { return dpi_; }
  // The font for a text of `size` logical units, in weight and slant `style`; nullopt takes
  // the style's.
  HFONT Font(std::optional<double> size, std::optional<FontStyle> style);
  // The style's font `scale_y` times as tall at its normal width, for a control that is
  // stretched vertically.
  HFONT StretchedFont(double scale_y);

 private:
  HFONT Make(LONG height, LONG width, LONG weight, BYTE italic = FALSE);

  UINT dpi_;
  LOGFONTW base_{};
  std::map<std::tuple<LONG, LONG, LONG, BYTE>, UniqueFont> fonts_;
};

}  // namespace platform::win32
