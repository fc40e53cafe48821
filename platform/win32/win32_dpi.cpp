/*
 * Turns layout units into pixels and asks Windows for sizes that depend on the DPI. Each query
 * tries the per-DPI user32 function first, looked up once and kept in a static, and falls back to
 * an older call when that function is absent or fails. SystemDpi is the last resort of ForWindow
 * and the base from which MessageFont rescales.
 */
#include "platform/win32/win32_dpi.h"

#include "platform/win32/win32_dc.h"
#include "platform/win32/win32_system_library.h"

namespace platform::win32 {

namespace {

// Looks up a user32 function that older Windows lack; nullptr there.
template <class Function>
Function User32Function(const char* name) {
  // Static, so the library object outlives the function pointers that callers keep in statics of
  // their own.
  static const SystemLibrary user32(L"user32.dll");
  return user32.Function<Function>(name);
}

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiFn = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
using SystemParametersInfoForDpiFn = BOOL(WINAPI*)(UINT, UINT, void*, UINT, UINT);

UINT SystemDpi() {
  const auto screen = ScopedDc::ClientArea(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen.Get(), LOGPIXELSX) : 0;
  return dpi > 0 ? static_cast<UINT>(dpi) : Dpi::kDefault;
}

}  // namespace

UINT Dpi::ForWindow(HWND hwnd) {
  static const auto get_dpi_for_window = User32Function<GetDpiForWindowFn>("GetDpiForWindow");
  if (get_dpi_for_window && hwnd) {
    // Zero means the call failed, so control falls through to the system DPI.
    if (const UINT dpi = get_dpi_for_window(hwnd)) return dpi;
  }
  return SystemDpi();
}

int Dpi::Scale(double logical, UINT dpi) {
  return DeviceScale::ForDpi(dpi).ToDevice(logical);
}

SIZE Dpi::WindowSizeForClient(int client_width, int client_height, DWORD style, DWORD ex_style,
                              UINT dpi) {
  static const auto adjust_for_dpi =
      User32Function<AdjustWindowRectExForDpiFn>("AdjustWindowRectExForDpi");
  RECT rect{0, 0, client_width, client_height};
  if (!adjust_for_dpi || !adjust_for_dpi(&rect, style, FALSE, ex_style, dpi)) {
    AdjustWindowRectEx(&rect, style, FALSE, ex_style);
  }
  // The adjusted rectangle starts at negative coordinates: a 400 pixel client with 8 pixel borders
  // runs from -8 to 408, so the width is 416.
  return {rect.right - rect.left, rect.bottom - rect.top};
}

LOGFONTW Dpi::MessageFont(UINT dpi) {
  static const auto spi_for_dpi =
      User32Function<SystemParametersInfoForDpiFn>("SystemParametersInfoForDpi");
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (spi_for_dpi && spi_for_dpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi)) {
    return metrics.lfMessageFont;
  }
  LOGFONTW font{};
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
    // A height of -12 at a system DPI of 96 becomes -18 for 144.
    font = metrics.lfMessageFont;
    // Without the per-DPI call the metrics are for the system DPI.
    font.lfHeight = MulDiv(font.lfHeight, static_cast<int>(dpi), static_cast<int>(SystemDpi()));
  } else {
    font.lfCharSet = DEFAULT_CHARSET;  // no size: the caller gives one
  }
  return font;
}

}  // namespace platform::win32
