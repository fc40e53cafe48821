#include "platform/win32/win32_control_view.h"

#include <commctrl.h>
#include <windowsx.h>

#include "platform/control_geometry.h"
#include "platform/text_control.h"
#include "platform/win32/win32_dc.h"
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
  const TDeviceRect r = DeviceScale::ForDpi(dpi).ToDeviceRect(ControlRect(form_.Form(), model_));
  return {r.Left, r.Top, r.Right, r.Bottom};
}

HFONT ControlView::FontFor(FontCache& fonts) const {
  const TTextSettings& settings = model_.TextSettings();
  return fonts.Font(settings.OwnFontSize(), settings.OwnBold());
}

void ControlView::Layout(FontCache& fonts) {
  font_ = FontFor(fonts);
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
  MeasureText(fonts.ForDpi());
  const RECT r = NativeRect(fonts.ForDpi());
  // A new frame size is asked for as well: a control may draw a frame of its own.
  SetWindowPos(hwnd_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void ControlView::MeasureMarkedText(int lead_pixels, UINT dpi) {
  auto* text_control = dynamic_cast<TTextControl*>(&model_);
  if (!text_control) return;
  SIZE extent{};
  {
    const auto dc = ScopedDc::ClientArea(hwnd_);
    if (!dc) return;
    ScopedSelectObject font(dc.Get(), font_);
    const UnicodeString& text = text_control->Text();
    GetTextExtentPoint32W(dc.Get(), WideText(text), static_cast<int>(text.size()), &extent);
  }
  const double scale = DeviceScale::ForDpi(dpi).PixelsPerUnit();
  text_control->SetMeasuredText({lead_pixels / scale, extent.cx / scale});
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
    case WM_NCHITTEST: {
      // The form's hit test decides which control a point belongs to; elsewhere the click
      // goes through to the window beneath.
      POINT at{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
      ScreenToClient(GetParent(hwnd_), &at);
      const TControl* hit =
          form_.Form().ControlAtPixel({at.x, at.y}, DeviceScale::ForDpi(form_.CurrentDpi()));
      return hit == &model_ ? HTCLIENT : HTTRANSPARENT;
    }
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
