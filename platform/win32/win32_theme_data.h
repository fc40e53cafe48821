// The running visual style's data for one window, closed when this goes. uxtheme.dll is not one
// of Windows' known DLLs, so it is loaded from the system directory on first use rather than
// imported (win32_system_library.h).
#pragma once

#include <windows.h>

namespace platform::win32 {

class ThemeData {
 public:
  // The theme of `class_list` (e.g. L"BUTTON") for `hwnd`; empty where visual styles are off.
  ThemeData(HWND hwnd, const wchar_t* class_list);
  ~ThemeData();
  ThemeData(const ThemeData&) = delete;
  ThemeData& operator=(const ThemeData&) = delete;

  explicit operator bool() const { return theme_ != nullptr; }
  // The part's size as drawn; `size` is left alone where the theme gives none.
  void PartSize(HDC dc, int part, int state, SIZE& size) const;
  void DrawBackground(HDC dc, int part, int state, const RECT& box) const;

 private:
  void* theme_ = nullptr;  // an HTHEME
};

}  // namespace platform::win32
