// UTF-16 model text as the wide strings of the Win32 API (WCHAR is UTF-16 on Windows).
#pragma once

#include <windows.h>

#include <string>

#include "platform/text.h"

namespace platform::win32 {

inline const wchar_t* WideText(const UnicodeString& text) {
  static_assert(sizeof(wchar_t) == sizeof(char16_t));
  return reinterpret_cast<const wchar_t*>(text.c_str());
}

inline UnicodeString WindowText(HWND hwnd) {
  const int length = GetWindowTextLengthW(hwnd);
  std::wstring buffer(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(hwnd, buffer.data(), length + 1);
  return UnicodeString(reinterpret_cast<const char16_t*>(buffer.data()),
                       static_cast<std::size_t>(copied > 0 ? copied : 0));
}

// Sets a window's text only when it differs, so an unchanged label does not flicker. Returns
// whether it changed.
inline bool SyncWindowText(HWND hwnd, const UnicodeString& text) {
  if (WindowText(hwnd) == text) return false;
  SetWindowTextW(hwnd, WideText(text));
  return true;
}

// ARGB as the model keeps colours, to GDI's COLORREF (alpha dropped: controls are opaque).
inline COLORREF ColorFromArgb(std::uint32_t argb) {
  return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

// The text colour a style gives, unless the user has turned on high contrast: then the system
// colour `system_color`, the one made to go with the system backgrounds we draw on.
inline COLORREF StyleTextColor(std::uint32_t style_argb, int system_color) {
  HIGHCONTRASTW contrast{};
  contrast.cbSize = sizeof contrast;
  if (SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
      (contrast.dwFlags & HCF_HIGHCONTRASTON)) {
    return GetSysColor(system_color);
  }
  return ColorFromArgb(style_argb);
}

}  // namespace platform::win32
