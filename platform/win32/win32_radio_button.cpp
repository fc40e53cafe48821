#include "platform/win32/win32_radio_button.h"

#include "platform/win32/win32_font_cache.h"
#include "platform/win32/win32_form_window.h"
#include "platform/win32/win32_text.h"

namespace platform::win32 {

void Win32RadioButton::Layout(FontCache& fonts) {
  ControlView::Layout(fonts);
  // The text is never cut off (no trimming); nothing lies to the right of it in the layout.
  WidenToFit(radio_.Text(), form_.Style().MarkTextIndent, fonts.ForDpi());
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
