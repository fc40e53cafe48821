#include "platform/win32/win32_control_view.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_font_cache.h"
#include "platform/win32/win32_form_window.h"
#include "platform/win32/win32_gdi_object.h"
#include "platform/win32/win32_text.h"

namespace platform::win32 {

namespace {
constexpr UINT_PTR kSubclassId = 1;
}

ControlView::~ControlView() {
  model_.SetViewHook({});
  if (hwnd_) {
    RemoveWindowSubclass(hwnd_, &ControlView::SubclassProc, kSubclassId);
    DestroyWindow(hwnd_);
  }
}

bool ControlView::Create(HWND parent, int id) {
  hwnd_ = CreateWindowExW(0, ClassName(), L"", WS_CHILD | WS_VISIBLE | Style(), 0, 0, 0, 0, parent,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                          GetModuleHandleW(nullptr), nullptr);
  if (!hwnd_) return false;
  SetWindowSubclass(hwnd_, &ControlView::SubclassProc, kSubclassId,
                    reinterpret_cast<DWORD_PTR>(this));
  model_.SetViewHook([this] { Refresh(); });
  return true;
}

RECT ControlView::NativeRect(UINT dpi) const {
  const TBounds b = model_.ScaledBounds();
  // Both edges are scaled, not the size, so neighbours never overlap or gap by rounding.
  return {Dpi::Scale(b.X, dpi), Dpi::Scale(b.Y, dpi), Dpi::Scale(b.X + b.Width, dpi),
          Dpi::Scale(b.Y + b.Height, dpi)};
}

HFONT ControlView::FontFor(FontCache& fonts) const {
  const TTextSettings& settings = model_.TextSettings();
  return fonts.Font(settings.OwnFontSize(), settings.OwnBold());
}

void ControlView::Layout(FontCache& fonts) {
  const RECT r = NativeRect(fonts.ForDpi());
  SetWindowPos(hwnd_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  font_ = FontFor(fonts);
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
}

void ControlView::WidenToFit(const UnicodeString& text, double mark_width, UINT dpi) {
  HDC dc = GetDC(hwnd_);
  if (!dc) return;
  SIZE extent{};
  {
    ScopedSelectObject font(dc, font_);
    GetTextExtentPoint32W(dc, WideText(text), static_cast<int>(text.size()), &extent);
  }
  ReleaseDC(hwnd_, dc);
  RECT r = NativeRect(dpi);
  RECT client{};
  GetClientRect(GetParent(hwnd_), &client);
  const int needed = r.left + Dpi::Scale(mark_width, dpi) + extent.cx + Dpi::Scale(2, dpi);
  const int right = std::min<int>(needed, std::max<int>(client.right, r.right));
  if (right <= r.right) return;
  SetWindowPos(hwnd_, nullptr, 0, 0, right - r.left, r.bottom - r.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT ControlView::CallNative(UINT message, WPARAM wparam, LPARAM lparam) {
  return DefSubclassProc(hwnd_, message, wparam, lparam);
}

LRESULT ControlView::ControlProc(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_SETFOCUS:
      form_.ControlFocused(model_);
      break;
    case WM_KEYDOWN:
      if (form_.RouteKey(wparam)) {
        // The key was used: its character and its release must not act a second time.
        swallow_char_ = true;
        return 0;
      }
      swallow_char_ = false;
      break;
    case WM_CHAR:
      if (swallow_char_) return 0;
      break;
    case WM_KEYUP:
      if (swallow_char_) {
        swallow_char_ = false;
        return 0;
      }
      break;
    case WM_GETDLGCODE:
      // We do our own Tab and Enter handling; the native control gets every key we leave it.
      return DLGC_WANTALLKEYS | CallNative(message, wparam, lparam);
    default:
      break;
  }
  return CallNative(message, wparam, lparam);
}

LRESULT CALLBACK ControlView::SubclassProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                                           UINT_PTR /*id*/, DWORD_PTR self) {
  auto* view = reinterpret_cast<ControlView*>(self);
  if (!view || view->hwnd_ != hwnd) return DefSubclassProc(hwnd, message, wparam, lparam);
  return view->ControlProc(message, wparam, lparam);
}

}  // namespace platform::win32
