#include "platform/win32/win32_label.h"

#include "platform/win32/win32_form_window.h"
#include "platform/win32/win32_gdi_object.h"
#include "platform/win32/win32_text.h"

namespace platform::win32 {

void Win32Label::Refresh() {
  // The model calls back for every text it is given, changed or not (a drill step clears
  // labels that are empty already): only a changed text is set and repainted.
  if (SyncWindowText(Handle(), Model().Text())) InvalidateRect(Handle(), nullptr, TRUE);
}

bool Win32Label::OnDrawItem(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  RECT box = item.rcItem;
  FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
  const TTextSettings& settings = Model().TextSettings();
  SetTextColor(dc, TextColorOnFace());
  SetBkMode(dc, TRANSPARENT);
  ScopedSelectObject font(dc, font_);

  UINT format = DT_NOPREFIX | DT_EDITCONTROL;
  if (settings.WordWrap) format |= DT_WORDBREAK;
  switch (settings.HorzAlign) {
    case TextAlign::Leading:
      format |= DT_LEFT;
      break;
    case TextAlign::Center:
      format |= DT_CENTER;
      break;
    case TextAlign::Trailing:
      format |= DT_RIGHT;
      break;
  }
  const UnicodeString& text = Model().Text();
  const int length = static_cast<int>(text.size());
  // Measure first: DrawText centres vertically only single lines, and wrapped text may not be.
  RECT measured = box;
  DrawTextW(dc, WideText(text), length, &measured, format | DT_CALCRECT);
  const int text_height = measured.bottom - measured.top;
  const int room = box.bottom - box.top;
  switch (settings.VertAlign) {
    case TextAlign::Leading:
      break;
    case TextAlign::Center:
      box.top += (room - text_height) / 2;
      break;
    case TextAlign::Trailing:
      box.top += room - text_height;
      break;
  }
  box.bottom = box.top + text_height;
  DrawTextW(dc, WideText(text), length, &box, format | DT_NOCLIP);
  return true;
}

}  // namespace platform::win32
