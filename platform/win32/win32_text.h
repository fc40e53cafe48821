// UTF-16 model text as the wide strings of the Win32 API (WCHAR is UTF-16 on Windows).
#pragma once

#include <windows.h>

#include <string>

#include "platform/text.h"
#include "platform/text_color.h"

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

// The colour the models' rule gives a text (text_color.h); where it leaves the colour to the
// system, the system colour `system_color`, the one made for the background we draw it on.
inline COLORREF ToColorRef(const TextColor& color, int system_color) {
  return color.Argb ? ColorFromArgb(*color.Argb) : GetSysColor(system_color);
}

}  // namespace platform::win32
