// The visual style's data for one class of control, open for one scope. Null where visual
// styles are off (the classic look), so a caller draws the classic way then.
#pragma once

#include <uxtheme.h>
#include <windows.h>

namespace platform::win32 {

class ScopedTheme {
 public:
  ScopedTheme(HWND window, const wchar_t* class_list) : theme_(OpenThemeData(window, class_list)) {}
  ~ScopedTheme() {
    if (theme_) CloseThemeData(theme_);
  }
  ScopedTheme(const ScopedTheme&) = delete;
  ScopedTheme& operator=(const ScopedTheme&) = delete;

  HTHEME Get() const { return theme_; }
  explicit operator bool() const { return theme_ != nullptr; }

 private:
  HTHEME theme_;
};

}  // namespace platform::win32
