// A message hook the probe sets on the program's thread, so that this DLL runs inside the
// program: GDI objects belong to the process that made them, so a font's height can only be
// read there. Asked with the registered message below (posted to the program's window), it
// reads every child control's font and leaves its height on the control as a window property,
// which the probe reads from outside; the window gets the property last, as a sign it is done.
#include <windows.h>

#include "probe_hook.h"

namespace {

BOOL CALLBACK NoteFontHeight(HWND child, LPARAM) {
  const auto font = reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0));
  LOGFONTW logfont{};
  const LONG height = font && GetObjectW(font, sizeof logfont, &logfont) ? logfont.lfHeight : 0;
  SetPropW(child, kFontHeightProperty, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(height)));
  return TRUE;
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK
    ProbeGetMessage(int code, WPARAM wparam, LPARAM lparam) {
  static const UINT read_fonts = RegisterWindowMessageW(kReadFontsMessage);
  if (code == HC_ACTION && wparam == PM_REMOVE) {
    const auto* message = reinterpret_cast<const MSG*>(lparam);
    if (message->message == read_fonts && message->hwnd) {
      EnumChildWindows(message->hwnd, &NoteFontHeight, 0);
      SetPropW(message->hwnd, kFontsReadProperty, reinterpret_cast<HANDLE>(message->wParam));
    }
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}
