#include "platform/win32/win32_button_paint.h"

#include <vssym32.h>

#include "platform/win32/win32_gdi_object.h"
#include "platform/win32/win32_text.h"
#include "platform/win32/win32_theme_data.h"

namespace platform::win32 {

namespace {

constexpr UINT kOneLine = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;

int ThemedPushState(LRESULT button_state) {
  if (button_state & BST_PUSHED) return PBS_PRESSED;
  if (button_state & BST_HOT) return PBS_HOT;
  if (button_state & BST_FOCUS) return PBS_DEFAULTED;
  return PBS_NORMAL;
}

// Radio and check marks number their states alike: unchecked normal, hot, pressed, disabled,
// then the same checked.
int ThemedMarkState(LRESULT button_state, bool checked) {
  const int base = checked ? CBS_CHECKEDNORMAL : CBS_UNCHECKEDNORMAL;
  if (button_state & BST_PUSHED) return base + 2;  // ..PRESSED
  if (button_state & BST_HOT) return base + 1;     // ..HOT
  return base;
}

bool FocusShown(HWND button, LRESULT button_state) {
  const bool hidden = (SendMessageW(button, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) != 0;
  return (button_state & BST_FOCUS) && !hidden;
}

// Draws the text on one line in `box`, aligned by `align` (DT_LEFT or DT_CENTER); returns the
// rectangle the text covers.
RECT DrawOneLine(HDC dc, RECT box, UINT align, const ButtonText& text) {
  SetTextColor(dc, text.Color);
  SetBkMode(dc, TRANSPARENT);
  ScopedSelectObject font(dc, text.Font);
  const int length = static_cast<int>(text.Text.size());
  DrawTextW(dc, WideText(text.Text), length, &box, align | kOneLine);
  RECT covered = box;
  DrawTextW(dc, WideText(text.Text), length, &covered, align | kOneLine | DT_CALCRECT);
  // DT_CALCRECT keeps the top and left: move the measured text to where it was drawn.
  const int width = covered.right - covered.left;
  const int height = covered.bottom - covered.top;
  covered.left = align == DT_CENTER ? box.left + (box.right - box.left - width) / 2 : box.left;
  covered.right = covered.left + width;
  covered.top = box.top + (box.bottom - box.top - height) / 2;
  covered.bottom = covered.top + height;
  return covered;
}

}  // namespace

void PaintPushButton(HWND button, HDC dc, const RECT& box, const ButtonText& text) {
  const LRESULT state = SendMessageW(button, BM_GETSTATE, 0, 0);
  FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
  const ThemeData theme(button, L"BUTTON");
  RECT text_box = box;
  if (theme) {
    theme.DrawBackground(dc, BP_PUSHBUTTON, ThemedPushState(state), box);
  } else {
    RECT face = box;
    const bool pushed = (state & BST_PUSHED) != 0;
    DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0U));
    if (pushed) OffsetRect(&text_box, 1, 1);  // a classic button's text moves in with it
  }
  RECT focus = DrawOneLine(dc, text_box, DT_CENTER, text);
  if (FocusShown(button, state)) {
    // Inside the face, round the text, as the native button puts it.
    focus = box;
    InflateRect(&focus, -GetSystemMetrics(SM_CXEDGE) - 1, -GetSystemMetrics(SM_CYEDGE) - 1);
    DrawFocusRect(dc, &focus);
  }
}

void PaintMarkedButton(HWND button, HDC dc, const RECT& box, ButtonMark mark, bool checked,
                       int mark_pixels, int text_lead, const ButtonText& text) {
  const LRESULT state = SendMessageW(button, BM_GETSTATE, 0, 0);
  FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));

  // The mark: the running theme's, or the classic one where visual styles are off.
  const ThemeData theme(button, L"BUTTON");
  const int part = mark == ButtonMark::kRadio ? BP_RADIOBUTTON : BP_CHECKBOX;
  const int theme_state = ThemedMarkState(state, checked);
  SIZE glyph{mark_pixels, mark_pixels};
  theme.PartSize(dc, part, theme_state, glyph);
  const int glyph_top = box.top + (box.bottom - box.top - glyph.cy) / 2;
  const RECT glyph_box{box.left, glyph_top, box.left + glyph.cx, glyph_top + glyph.cy};
  if (theme) {
    theme.DrawBackground(dc, part, theme_state, glyph_box);
  } else {
    RECT classic_box = glyph_box;
    UINT classic = mark == ButtonMark::kRadio ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
    if (checked) classic |= DFCS_CHECKED;
    if (state & BST_PUSHED) classic |= DFCS_PUSHED;
    DrawFrameControl(dc, &classic_box, DFC_BUTTON, classic);
  }

  const RECT text_box{box.left + text_lead, box.top, box.right, box.bottom};
  RECT focus = DrawOneLine(dc, text_box, DT_LEFT, text);
  if (FocusShown(button, state)) {
    InflateRect(&focus, 1, 0);
    DrawFocusRect(dc, &focus);
  }
}

}  // namespace platform::win32
