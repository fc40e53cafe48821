/*
 * Passes a native click to the model and ignores other codes.
 */
#include "platform/win32/win32_check_box.h"

namespace platform::win32 {

void Win32CheckBox::OnCommand(UINT code) {
  if (code == BN_CLICKED) Model().UserClick();
}

}  // namespace platform::win32
