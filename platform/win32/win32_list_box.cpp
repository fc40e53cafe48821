/*
 * Keeps a native list box in step with the list model, which decides the items, the selection and
 * the geometry. Refresh copies the model's texts and index into the control, and a selection
 * notification runs it again, which undoes a native change. Item heights and frame insets come
 * from the model's rectangles, converted at the form's current DPI. The non-client size and the
 * frame's painting share one inset calculation, so the painted frame fits the area reserved for
 * it.
 */
#include "platform/win32/win32_list_box.h"

#include <algorithm>

#include "platform/win32/win32_dc.h"
#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_font_cache.h"
#include "platform/win32/win32_form_window.h"
#include "platform/win32/win32_gdi_object.h"
#include "platform/win32/win32_text.h"

namespace platform::win32 {

DeviceScale Win32ListBox::Scale() const {
  return DeviceScale::ForDpi(form_.CurrentDpi());
}

HFONT Win32ListBox::FontFor(FontCache& fonts) const {
  // Vertical stretch relative to horizontal: ScaleX 2 with ScaleY 3 asks for 1.5.
  return fonts.StretchedFont(Model().ScaleY() / Model().ScaleX());
}

int Win32ListBox::ItemHeightPixels(int index) const {
  // At least one pixel, so a tiny scale never gives the native list a row of no height.
  return std::max(1, Scale().ToDeviceRect(Model().ItemRect(index)).Height());
}

RECT Win32ListBox::FrameInsets() const {
  const DeviceScale scale = Scale();
  const TDeviceRect frame = scale.ToDeviceRect(Model().ScaledBounds());
  const TDeviceRect inner = scale.ToDeviceRect(Model().InnerRect());
  // Both rectangles are converted to pixels before subtracting, so the insets follow the rounded
  // edges: a frame from 10 to 210 around an inner area from 12 to 207 gives 2 on the left and 3 on
  // the right.
  return {inner.Left - frame.Left, inner.Top - frame.Top, frame.Right - inner.Right,
          frame.Bottom - inner.Bottom};
}

void Win32ListBox::ShrinkToInnerArea(RECT& r) const {
  const RECT inset = FrameInsets();
  r.left += inset.left;
  r.top += inset.top;
  // A window narrower than its frame gets an empty inner area, not an inverted one: width 3 with
  // insets of 2 gives left 2 and right 2.
  r.right = std::max(r.left, r.right - inset.right);
  r.bottom = std::max(r.top, r.bottom - inset.bottom);
}

void Win32ListBox::Layout(FontCache& fonts) {
  ControlView::Layout(fonts);
  const auto count = static_cast<int>(SendMessageW(Handle(), LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    // Windows asks for a variable item's height only when the item is added, so a new scale has to
    // be pushed to the existing items here.
    SendMessageW(Handle(), LB_SETITEMHEIGHT, static_cast<WPARAM>(i), ItemHeightPixels(i));
  }
  RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE);
}

void Win32ListBox::Refresh() {
  const auto& items = Model().Items();
  bool same = SendMessageW(Handle(), LB_GETCOUNT, 0, 0) == static_cast<LRESULT>(items.size());
  for (std::size_t i = 0; same && i < items.size(); ++i) {
    const auto length = SendMessageW(Handle(), LB_GETTEXTLEN, i, 0);
    // One extra character for the terminator LB_GETTEXT writes; a failed length (LB_ERR, negative)
    // counts as empty text.
    std::wstring text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, L'\0');
    SendMessageW(Handle(), LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
    same = text == std::wstring(WideText(items[i]));
  }
  // Refilling loses the scroll position and the selection, so it happens only when a text or the
  // count differs; the selection is put back below.
  if (!same) {
    SendMessageW(Handle(), LB_RESETCONTENT, 0, 0);
    for (const auto& item : items) {
      SendMessageW(Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideText(item)));
    }
  }
  // With nothing selected LB_GETCURSEL gives -1, and setting -1 clears the selection. LB_SETCURSEL
  // sends no LBN_SELCHANGE, so calling this from OnCommand does not loop.
  if (SendMessageW(Handle(), LB_GETCURSEL, 0, 0) != Model().ItemIndex()) {
    SendMessageW(Handle(), LB_SETCURSEL, static_cast<WPARAM>(Model().ItemIndex()), 0);
  }
}

void Win32ListBox::OnCommand(UINT code) {
  // Whatever moved the native selection, the model's stays.
  if (code == LBN_SELCHANGE || code == LBN_SELCANCEL) Refresh();
}

void Win32ListBox::PaintFrame() {
  // A border line stretched like the list, and the padding inside it; the inner area is the
  // native list's own.
  const auto window_dc = ScopedDc::WholeWindow(Handle());
  HDC dc = window_dc.Get();
  if (!dc) return;
  RECT window{};
  GetWindowRect(Handle(), &window);
  const RECT whole{0, 0, window.right - window.left, window.bottom - window.top};
  RECT inner = whole;
  ShrinkToInnerArea(inner);
  // The window's device context covers the items too; without this exclusion the fills below would
  // wipe them.
  ExcludeClipRect(dc, inner.left, inner.top, inner.right, inner.bottom);
  const DeviceScale scale = Scale();
  const double line = form_.Style().ListFrameWidth;
  const int line_x = std::max(1, scale.ToDevice(line * Model().ScaleX()));
  const int line_y = std::max(1, scale.ToDevice(line * Model().ScaleY()));
  // The whole frame takes the line's colour, then the padding covers all but the outer edge, which
  // stays as the border.
  FillRect(dc, &whole, GetSysColorBrush(COLOR_BTNSHADOW));
  const RECT padding{whole.left + line_x, whole.top + line_y, whole.right - line_x,
                     whole.bottom - line_y};
  FillRect(dc, &padding, GetSysColorBrush(COLOR_WINDOW));
}

LRESULT Win32ListBox::ControlProc(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_NCCALCSIZE:
      // The frame is the window's non-client area; the items fill the rest.
      if (wparam) {
        // The first rectangle arrives as the proposed window and leaves as the client area.
        ShrinkToInnerArea(reinterpret_cast<NCCALCSIZE_PARAMS*>(lparam)->rgrc[0]);
      } else {
        ShrinkToInnerArea(*reinterpret_cast<RECT*>(lparam));
      }
      return 0;
    case WM_NCPAINT:
      PaintFrame();
      return 0;
    case WM_KEYDOWN:
      // The native list never acts on a key itself, not even one the form leaves alone.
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
  // The same height as in Layout, so an item added later matches those already laid out.
  item.itemHeight = static_cast<UINT>(ItemHeightPixels(static_cast<int>(item.itemID)));
  return true;
}

bool Win32ListBox::OnDrawItem(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  if (item.itemID == static_cast<UINT>(-1)) return true;  // an empty list: nothing to draw
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  FillRect(dc, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  // The native list can briefly hold more rows than the model; such a row stays blank.
  if (item.itemID >= Model().Items().size()) return true;
  const DesktopStyle& style = form_.Style();
  const TextColor color = TextColorFor(
      Model().TextSettings(), style.FontColor,
      selected ? TextBackground::kHighlight : TextBackground::kWindow, form_.HighContrast());
  SetTextColor(dc, ToColorRef(color, selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  SetBkMode(dc, TRANSPARENT);
  ScopedSelectObject font(dc, font_);
  RECT text_box = item.rcItem;
  text_box.left += Scale().ToDevice(style.ListItemPadding * Model().ScaleX());
  const UnicodeString& text = Model().Items()[item.itemID];
  DrawTextW(dc, WideText(text), static_cast<int>(text.size()), &text_box,
            DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  // The focused item's focus rectangle, unless the list's DisableFocusEffect turns it off.
  if ((item.itemState & ODS_FOCUS) && !Model().DisableFocusEffect()) {
    // DrawFocusRect inverts pixels, so a second call would erase it; the background fill above
    // gives each draw a fresh start.
    DrawFocusRect(dc, &item.rcItem);
  }
  return true;
}

}  // namespace platform::win32
