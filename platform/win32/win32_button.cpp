#include "platform/win32/win32_button.h"

#include "platform/win32/win32_text.h"

namespace platform::win32 {

void Win32Button::Refresh() {
  SyncWindowText(hwnd_, button_.Text());
}

void Win32Button::OnCommand(UINT code) {
  if (code == BN_CLICKED) button_.UserClick();
}

}  // namespace platform::win32
