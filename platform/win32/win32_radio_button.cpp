#include "platform/win32/win32_radio_button.h"

namespace platform::win32 {

void Win32RadioButton::OnCommand(UINT code) {
  // Some Windows versions report a radio button that receives the focus from the keyboard as
  // clicked; only the user's own click may check it.
  if (code == BN_CLICKED && !form_.MovingFocus()) Model().UserClick();
}

}  // namespace platform::win32
