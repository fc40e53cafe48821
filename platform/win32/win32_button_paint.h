// Push buttons, radio buttons and check boxes painted by their views. A themed button draws its
// text in the theme's colour and takes no WM_CTLCOLOR* colour, so the views paint the whole
// control in NM_CUSTOMDRAW: the theme's (or the classic) face or mark, then the text in the
// colour the models' rule gives.
#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <optional>

#include "platform/text.h"

namespace platform::win32 {

// A button's text as it is drawn.
struct ButtonText {
  const UnicodeString& Text;
  HFONT Font;  // borrowed
  COLORREF Color;
};

// For NM_CUSTOMDRAW: the whole control at CDDS_PREPAINT by `paint(dc, box)`, and nothing of the
// native control's own. nullopt for any other notification. Some button implementations stop at
// a skipped erase and never ask for the paint, so the erase is left to them.
template <class Paint>
std::optional<LRESULT> PaintAtPrePaint(const NMHDR& header, Paint paint) {
  if (header.code != NM_CUSTOMDRAW) return std::nullopt;
  const auto& draw = reinterpret_cast<const NMCUSTOMDRAW&>(header);
  if (draw.dwDrawStage != CDDS_PREPAINT) return CDRF_DODEFAULT;
  paint(draw.hdc, draw.rc);
  return CDRF_SKIPDEFAULT;
}

// A push button: the theme's face for its state, the text centred on it.
void PaintPushButton(HWND button, HDC dc, const RECT& box, const ButtonText& text);

enum class ButtonMark { kRadio, kCheck };

// A radio button or check box: its mark of `mark_pixels` (where the theme gives no size),
// centred down the left edge, and the text from `text_lead` pixels, centred down the box.
void PaintMarkedButton(HWND button, HDC dc, const RECT& box, ButtonMark mark, bool checked,
                       int mark_pixels, int text_lead, const ButtonText& text);

}  // namespace platform::win32
