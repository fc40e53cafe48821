// Per-monitor DPI: layout numbers are 1/96-inch units and are turned into pixels here only.
// Calls newer than Windows 6.0 are looked up at run time, with the system DPI as fallback.
#pragma once

#include <windows.h>

#include "platform/device_scale.h"

namespace platform::win32 {

class Dpi {
 public:
  static constexpr UINT kDefault = 96;

  // The DPI of the monitor that shows `hwnd` (GetDpiForWindow), else the system DPI.
  static UINT ForWindow(HWND hwnd);
  // Logical units to pixels, by the models' rounding (DeviceScale).
  static int Scale(double logical, UINT dpi);
  // The window size whose client area is `client_width` × `client_height` pixels.
  static SIZE WindowSizeForClient(int client_width, int client_height, DWORD style, DWORD ex_style,
                                  UINT dpi);
  // The system's message font (the UI font of dialogs and buttons), sized for `dpi`.
  static LOGFONTW MessageFont(UINT dpi);
};

}  // namespace platform::win32
