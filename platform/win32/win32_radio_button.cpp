#include "platform/win32/win32_radio_button.h"

#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_font_cache.h"
#include "platform/win32/win32_form_window.h"
#include "platform/win32/win32_text.h"

namespace platform::win32 {

void Win32RadioButton::MeasureText(FontCache& fonts) {
  // The style's mark and the gap after it, then the text.
  MeasureMarkedText(Dpi::Scale(form_.Style().MarkTextIndent, fonts.ForDpi()), fonts);
}

void Win32RadioButton::Refresh() {
  SyncWindowText(hwnd_, radio_.Text());
  SendMessageW(hwnd_, BM_SETCHECK, radio_.IsChecked() ? BST_CHECKED : BST_UNCHECKED, 0);
}

void Win32RadioButton::OnCommand(UINT code) {
  // Some Windows versions report a radio button that receives the focus from the keyboard as
  // clicked; only the user's own click may check it.
  if (code == BN_CLICKED && !form_.MovingFocus()) radio_.UserClick();
}

}  // namespace platform::win32
