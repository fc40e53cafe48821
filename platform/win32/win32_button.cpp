/*
 * Passes clicks to the model and paints the button at the pre-paint stage.
 */
#include "platform/win32/win32_button.h"

#include "platform/win32/win32_button_paint.h"
#include "platform/win32/win32_text.h"

namespace platform::win32 {

void Win32Button::Refresh() {
  // The paint takes its text from the model, not the window, so a changed text needs a repaint.
  if (SyncWindowText(Handle(), Model().Text())) InvalidateRect(Handle(), nullptr, TRUE);
}

void Win32Button::OnCommand(UINT code) {
  if (code == BN_CLICKED) Model().UserClick();
}

std::optional<LRESULT> Win32Button::OnNotify(const NMHDR& header) {
  return PaintAtPrePaint(header, [this](HDC dc, const RECT& box) {
    PaintPushButton(Handle(), dc, box, {Model().Text(), font_, TextColorOnFace()});
  });
}

}  // namespace platform::win32
