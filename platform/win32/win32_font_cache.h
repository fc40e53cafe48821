// The fonts of one DPI, in the face and default size the desktop style gives: its first
// Japanese face that is installed, else the system's message font face.
#pragma once

#include <windows.h>

#include <map>
#include <optional>
#include <tuple>

#include "platform/desktop_style.h"
#include "platform/win32/win32_dc.h"
#include "platform/win32/win32_unique_handle.h"

namespace platform::win32 {

class FontCache {
 public:
  // `style` is borrowed and outlives the cache.
  FontCache(UINT dpi, const DesktopStyle& style);

  UINT ForDpi() const { return dpi_; }
  // A device context to measure text in these fonts; null if the system gave none. Text is
  // measured in pixels, which a font of a given pixel height has on any device context.
  HDC MeasuringDc() const { return measuring_.Get(); }
  // The font for a text of `size` logical units, in weight and slant `style`; nullopt takes
  // the style's.
  HFONT Font(std::optional<double> size, std::optional<FontStyle> style);
  // The style's font `scale_y` times as tall at its normal width, for a control that is
  // stretched vertically.
  HFONT StretchedFont(double scale_y);

 private:
  HFONT Make(LONG height, LONG width, LONG weight, BYTE italic = FALSE);

  MemoryDc measuring_;
  UINT dpi_;
  LOGFONTW base_{};
  std::map<std::tuple<LONG, LONG, LONG, BYTE>, UniqueFont> fonts_;
};

}  // namespace platform::win32
