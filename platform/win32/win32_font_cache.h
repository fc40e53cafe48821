// The fonts of one DPI. The family is the system's UI font, moved to a Japanese UI face where
// one is installed, since every text of the program is Japanese.
#pragma once

#include <windows.h>

#include <map>
#include <optional>
#include <tuple>

#include "platform/win32/win32_gdi_object.h"

namespace platform::win32 {

class FontCache {
 public:
  explicit FontCache(UINT dpi);

  UINT ForDpi() const { return dpi_; }
  // The font for a text of `size` logical units, bold or not; nullopt takes the style's.
  HFONT Font(std::optional<double> size, std::optional<bool> bold);
  // The style's font `scale_y` times as tall at its normal width, for a control that is
  // stretched vertically.
  HFONT StretchedFont(double scale_y);

 private:
  HFONT Make(LONG height, LONG width, LONG weight);

  UINT dpi_;
  LOGFONTW base_{};
  std::map<std::tuple<LONG, LONG, LONG>, UniqueFont> fonts_;
};

}  // namespace platform::win32
