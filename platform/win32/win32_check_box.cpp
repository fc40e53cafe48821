#include "platform/win32/win32_check_box.h"

#include <commctrl.h>
#include <vssym32.h>

#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_font_cache.h"
#include "platform/win32/win32_form_window.h"
#include "platform/win32/win32_gdi_object.h"
#include "platform/win32/win32_text.h"
#include "platform/win32/win32_theme_data.h"

namespace platform::win32 {

namespace {

int ThemedCheckState(LRESULT button_state, bool checked) {
  const int base = checked ? CBS_CHECKEDNORMAL : CBS_UNCHECKEDNORMAL;
  if (button_state & BST_PUSHED) return base + 2;  // ..PRESSED
  if (button_state & BST_HOT) return base + 1;     // ..HOT
  return base;
}

}  // namespace

void Win32CheckBox::MeasureText(FontCache& fonts) {
  // The style's mark and the gap after it, then the text.
  MeasureMarkedText(Dpi::Scale(form_.Style().MarkTextIndent, fonts.ForDpi()), fonts);
}

void Win32CheckBox::Refresh() {
  SyncWindowText(hwnd_, check_.Text());
  SendMessageW(hwnd_, BM_SETCHECK, check_.IsChecked() ? BST_CHECKED : BST_UNCHECKED, 0);
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void Win32CheckBox::OnCommand(UINT code) {
  if (code == BN_CLICKED) check_.UserClick();
}

std::optional<LRESULT> Win32CheckBox::OnNotify(const NMHDR& header) {
  if (header.code != NM_CUSTOMDRAW) return std::nullopt;
  const auto& draw = reinterpret_cast<const NMCUSTOMDRAW&>(header);
  // The whole control is painted at CDDS_PREPAINT; some button implementations stop at a
  // skipped erase and never ask for the paint, so the erase is left to them.
  if (draw.dwDrawStage != CDDS_PREPAINT) return CDRF_DODEFAULT;
  Paint(draw.hdc, draw.rc);
  return CDRF_SKIPDEFAULT;
}

void Win32CheckBox::Paint(HDC dc, const RECT& box) const {
  const UINT dpi = form_.CurrentDpi();
  const DesktopStyle& style = form_.Style();
  const LRESULT state = SendMessageW(hwnd_, BM_GETSTATE, 0, 0);
  FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));

  // The glyph: the running theme's, or the classic one where visual styles are off.
  SIZE glyph{Dpi::Scale(style.MarkSize, dpi), Dpi::Scale(style.MarkSize, dpi)};
  const ThemeData theme(hwnd_, L"BUTTON");
  const int theme_state = ThemedCheckState(state, check_.IsChecked());
  theme.PartSize(dc, BP_CHECKBOX, theme_state, glyph);
  const int glyph_top = box.top + (box.bottom - box.top - glyph.cy) / 2;
  RECT glyph_box{box.left, glyph_top, box.left + glyph.cx, glyph_top + glyph.cy};
  if (theme) {
    theme.DrawBackground(dc, BP_CHECKBOX, theme_state, glyph_box);
  } else {
    UINT classic = DFCS_BUTTONCHECK | (check_.IsChecked() ? DFCS_CHECKED : 0U);
    if (state & BST_PUSHED) classic |= DFCS_PUSHED;
    DrawFrameControl(dc, &glyph_box, DFC_BUTTON, classic);
  }

  // The text, in the colour the models' rule gives, where it was measured to begin.
  SetTextColor(dc, ToColorRef(TextColorFor(check_.TextSettings(), style.FontColor,
                                           TextBackground::kControl, form_.HighContrast()),
                              COLOR_BTNTEXT));
  SetBkMode(dc, TRANSPARENT);
  ScopedSelectObject font(dc, font_);
  const auto& measured = check_.MeasuredText();
  const double lead = measured ? measured->Lead : style.MarkTextIndent;
  RECT text_box{box.left + DeviceScale::ForDpi(dpi).ToDevice(lead), box.top, box.right, box.bottom};
  const UnicodeString& text = check_.Text();
  const UINT format = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
  DrawTextW(dc, WideText(text), static_cast<int>(text.size()), &text_box, format);

  const bool hide_focus = (SendMessageW(hwnd_, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) != 0;
  if ((state & BST_FOCUS) && !hide_focus) {
    RECT focus = text_box;
    DrawTextW(dc, WideText(text), static_cast<int>(text.size()), &focus, format | DT_CALCRECT);
    const int height = focus.bottom - focus.top;
    focus.top = box.top + (box.bottom - box.top - height) / 2;
    focus.bottom = focus.top + height;
    InflateRect(&focus, 1, 0);
    DrawFocusRect(dc, &focus);
  }
}

}  // namespace platform::win32
