#include "platform/win32/win32_list_box.h"

#include <windowsx.h>

#include <algorithm>

#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_font_cache.h"
#include "platform/win32/win32_form_window.h"
#include "platform/win32/win32_gdi_object.h"
#include "platform/win32/win32_text.h"

namespace platform::win32 {

RECT Win32ListBox::NativeRect(UINT dpi) const {
  const TBounds b = list_.ScaledBounds();
  const double inset_x = list_.FrameInset() * list_.ScaleX();
  const double inset_y = list_.FrameInset() * list_.ScaleY();
  return {Dpi::Scale(b.X + inset_x, dpi), Dpi::Scale(b.Y + inset_y, dpi),
          Dpi::Scale(b.X + b.Width - inset_x, dpi), Dpi::Scale(b.Y + b.Height - inset_y, dpi)};
}

HFONT Win32ListBox::FontFor(FontCache& fonts) const {
  return fonts.StretchedFont(list_.ScaleY() / list_.ScaleX());
}

int Win32ListBox::ItemHeightPixels(UINT dpi) const {
  return Dpi::Scale(list_.ItemHeight() * list_.ScaleY(), dpi);
}

void Win32ListBox::Layout(FontCache& fonts) {
  ControlView::Layout(fonts);
  SendMessageW(hwnd_, LB_SETITEMHEIGHT, 0, ItemHeightPixels(fonts.ForDpi()));
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void Win32ListBox::Refresh() {
  const auto& items = list_.Items();
  bool same = SendMessageW(hwnd_, LB_GETCOUNT, 0, 0) == static_cast<LRESULT>(items.size());
  for (std::size_t i = 0; same && i < items.size(); ++i) {
    const auto length = SendMessageW(hwnd_, LB_GETTEXTLEN, i, 0);
    std::wstring text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, L'\0');
    SendMessageW(hwnd_, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
    same = text == std::wstring(WideText(items[i]));
  }
  if (!same) {
    SendMessageW(hwnd_, LB_RESETCONTENT, 0, 0);
    for (const auto& item : items) {
      SendMessageW(hwnd_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideText(item)));
    }
  }
  if (SendMessageW(hwnd_, LB_GETCURSEL, 0, 0) != list_.ItemIndex()) {
    SendMessageW(hwnd_, LB_SETCURSEL, static_cast<WPARAM>(list_.ItemIndex()), 0);
  }
}

void Win32ListBox::OnCommand(UINT code) {
  // Whatever moved the native selection, the model's stays.
  if (code == LBN_SELCHANGE || code == LBN_SELCANCEL) Refresh();
}

void Win32ListBox::ClickAt(LPARAM client_point) {
  POINT point{GET_X_LPARAM(client_point), GET_Y_LPARAM(client_point)};
  MapWindowPoints(hwnd_, GetParent(hwnd_), &point, 1);
  const UINT dpi = form_.CurrentDpi();
  if (GetFocus() != hwnd_) SetFocus(hwnd_);  // the model learns it in WM_SETFOCUS
  list_.UserClickAt(Dpi::Unscale(point.x, dpi), Dpi::Unscale(point.y, dpi));
}

LRESULT Win32ListBox::ControlProc(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      ClickAt(lparam);
      return 0;
    case WM_KEYDOWN:
      // Keys the model does not use must not move the native selection either.
      ControlView::ControlProc(message, wparam, lparam);
      return 0;
    case WM_CHAR:
      // No type-to-select: a typed letter must not pick an item.
      return 0;
    default:
      return ControlView::ControlProc(message, wparam, lparam);
  }
}

bool Win32ListBox::OnMeasureItem(MEASUREITEMSTRUCT& item) {
  item.itemHeight = static_cast<UINT>(ItemHeightPixels(form_.CurrentDpi()));
  return true;
}

bool Win32ListBox::OnDrawItem(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  if (item.itemID == static_cast<UINT>(-1)) return true;  // an empty list: nothing to draw
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  FillRect(dc, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  if (item.itemID >= list_.Items().size()) return true;
  const DesktopStyle& style = form_.Style();
  SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                            : StyleTextColor(style.FontColor, COLOR_WINDOWTEXT));
  SetBkMode(dc, TRANSPARENT);
  ScopedSelectObject font(dc, font_);
  RECT text_box = item.rcItem;
  text_box.left += Dpi::Scale(style.ListItemPadding * list_.ScaleX(), form_.CurrentDpi());
  const UnicodeString& text = list_.Items()[item.itemID];
  DrawTextW(dc, WideText(text), static_cast<int>(text.size()), &text_box,
            DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  // The list starts no focus effect: no focus rectangle (DisableFocusEffect).
  if ((item.itemState & ODS_FOCUS) && !list_.DisableFocusEffect()) {
    DrawFocusRect(dc, &item.rcItem);
  }
  return true;
}

void Win32ListBox::PaintUnder(HDC dc) {
  // The frame: a border line stretched like the list, and the padding inside it.
  const UINT dpi = form_.CurrentDpi();
  const TBounds b = list_.ScaledBounds();
  const RECT outer{Dpi::Scale(b.X, dpi), Dpi::Scale(b.Y, dpi), Dpi::Scale(b.X + b.Width, dpi),
                   Dpi::Scale(b.Y + b.Height, dpi)};
  const double line = form_.Style().ListFrameWidth;
  const int line_x = std::max(1, Dpi::Scale(line * list_.ScaleX(), dpi));
  const int line_y = std::max(1, Dpi::Scale(line * list_.ScaleY(), dpi));
  FillRect(dc, &outer, GetSysColorBrush(COLOR_BTNSHADOW));
  const RECT inner{outer.left + line_x, outer.top + line_y, outer.right - line_x,
                   outer.bottom - line_y};
  FillRect(dc, &inner, GetSysColorBrush(COLOR_WINDOW));
}

}  // namespace platform::win32
