#include "platform/win32/win32_control_view.h"

#include <commctrl.h>
#include <tpcshrd.h>
#include <windowsx.h>

#include "platform/control_geometry.h"
#include "platform/text_control.h"
#include "platform/win32/win32_common_controls.h"
#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_font_cache.h"
#include "platform/win32/win32_form_window.h"
#include "platform/win32/win32_gdi_object.h"
#include "platform/win32/win32_text.h"

namespace platform::win32 {

namespace {
constexpr UINT_PTR kSubclassId = 1;

struct PressedButton {
  MouseButton button;
  WPARAM flag;  // MK_LBUTTON, MK_RBUTTON, MK_MBUTTON, MK_XBUTTON1 or MK_XBUTTON2
};

// The button of a button-down, double-click or button-up message.
PressedButton ButtonOf(UINT message, WPARAM wparam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
      return {MouseButton::kLeft, MK_LBUTTON};
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_RBUTTONUP:
      return {MouseButton::kRight, MK_RBUTTON};
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_MBUTTONUP:
      return {MouseButton::kMiddle, MK_MBUTTON};
    default:
      return {MouseButton::kOther,
              GET_XBUTTON_WPARAM(wparam) == XBUTTON1 ? WPARAM{MK_XBUTTON1} : WPARAM{MK_XBUTTON2}};
  }
}

// What a window procedure returns for a mouse button message it handled: TRUE for the extra
// buttons' messages, 0 for the others.
LRESULT HandledButtonMessage(UINT message) {
  const bool extra =
      message == WM_XBUTTONDOWN || message == WM_XBUTTONDBLCLK || message == WM_XBUTTONUP;
  return extra ? TRUE : 0;
}
}  // namespace

ControlView::~ControlView() {
  model_.SetViewHook({});
  if (window_) {
    CommonControls::Get().remove_window_subclass(Handle(), &ControlView::SubclassProc, kSubclassId);
    form_.Gestures().Remove(Handle());
  }
}

bool ControlView::Create(HWND parent, int id, FontCache& fonts) {
  // Made where it belongs, in its font and with its text, so that nothing is moved, measured
  // or drawn again before the window first shows: the controls are most of the start-up.
  TakeFont(fonts);
  const RECT r = NativeRect(fonts.ForDpi());
  const auto* text_control = dynamic_cast<const TTextControl*>(&model_);
  const DWORD tab_stop = model_.CanFocus() ? WS_TABSTOP : 0;
  window_.Reset(CreateWindowExW(0, ClassName(), text_control ? WideText(text_control->Text()) : L"",
                                WS_CHILD | WS_VISIBLE | tab_stop | Style(), r.left, r.top,
                                r.right - r.left, r.bottom - r.top, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                GetModuleHandleW(nullptr), nullptr));
  if (!window_) return false;
  SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  form_.Gestures().Apply(Handle());
  CommonControls::Get().set_window_subclass(Handle(), &ControlView::SubclassProc, kSubclassId,
                                            reinterpret_cast<DWORD_PTR>(this));
  if (HasOwnFrame()) {
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  }
  model_.SetViewHook([this] { Show(); });
  return true;
}

void ControlView::Show() {
  Refresh();
  // Empty: the control's own text names it. MSAA without annotations reads the window text
  // as the name, and it costs no DLL; the annotation waits until a client asks (FormWindow).
  const UnicodeString& name = model_.AccessibleName();
  if (!name.empty() && name != accessible_name_) {
    SyncWindowText(Handle(), name);
    accessible_name_ = name;
  }
}

RECT ControlView::NativeRect(UINT dpi) const {
  const TDeviceRect r = DeviceScale::ForDpi(dpi).ToDeviceRect(ControlRect(form_.Form(), model_));
  return {r.Left, r.Top, r.Right, r.Bottom};
}

HFONT ControlView::FontFor(FontCache& fonts) const {
  const TTextSettings& settings = model_.TextSettings();
  return fonts.Font(settings.OwnFontSize(), settings.OwnFontStyle());
}

void ControlView::TakeFont(FontCache& fonts) {
  font_ = FontFor(fonts);
  MeasureText(fonts);
}

void ControlView::Layout(FontCache& fonts) {
  TakeFont(fonts);
  SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
  const RECT r = NativeRect(fonts.ForDpi());
  // A new frame size is asked for as well: a control may draw a frame of its own.
  SetWindowPos(Handle(), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void ControlView::MeasureMarkedText(int lead_pixels, FontCache& fonts) {
  auto* text_control = dynamic_cast<TTextControl*>(&model_);
  HDC dc = fonts.MeasuringDc();
  if (!text_control || !dc) return;
  SIZE extent{};
  {
    ScopedSelectObject font(dc, font_);
    const UnicodeString& text = text_control->Text();
    GetTextExtentPoint32W(dc, WideText(text), static_cast<int>(text.size()), &extent);
  }
  const double scale = DeviceScale::ForDpi(fonts.ForDpi()).PixelsPerUnit();
  text_control->SetMeasuredText({lead_pixels / scale, extent.cx / scale});
}

LRESULT ControlView::CallNative(UINT message, WPARAM wparam, LPARAM lparam) {
  return CommonControls::Get().def_subclass_proc(Handle(), message, wparam, lparam);
}

LRESULT ControlView::ControlProc(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_SETFOCUS:
      form_.ControlFocused(model_);
      break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (form_.RouteKey(wparam) == KeyRoute::kSystem) {
        // The window system's key, never the control's: the default window procedure takes
        // it to the top-level window (Alt+F4 closes, Alt+Space opens the system menu).
        swallow_char_ = false;
        return DefWindowProcW(Handle(), message, wparam, lparam);
      }
      // Taken or swallowed: its character and its release must not act a second time.
      swallow_char_ = true;
      return 0;
    case WM_CHAR:
      if (swallow_char_) return 0;
      break;
    case WM_KEYUP:
      if (swallow_char_) {
        swallow_char_ = false;
        return 0;
      }
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_XBUTTONDOWN:
    case WM_XBUTTONDBLCLK:
      return RoutePress(message, wparam, lparam);
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_XBUTTONUP: {
      const WPARAM flag = ButtonOf(message, wparam).flag;
      if ((ignored_presses_ & flag) == 0) break;
      ignored_presses_ &= ~flag;
      return HandledButtonMessage(message);
    }
    case WM_NCHITTEST: {
      // The form's hit test decides which control a point belongs to; elsewhere the click
      // goes through to the window beneath.
      POINT at{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
      ScreenToClient(GetParent(Handle()), &at);
      const TControl* hit =
          form_.Form().ControlAtPixel({at.x, at.y}, DeviceScale::ForDpi(form_.CurrentDpi()));
      return hit == &model_ ? HTCLIENT : HTTRANSPARENT;
    }
    case WM_TABLET_QUERYSYSTEMGESTURESTATUS:
      // Asked of the control under the contact: the same answer as the window's.
      return static_cast<LRESULT>(form_.Gestures().Flags());
    case WM_GETOBJECT:
      // The names must be in place before the native control answers.
      form_.AccessibilityAsked();
      break;
    case WM_GETDLGCODE:
      // We do our own Tab and Enter handling; the native control gets every key we leave it.
      return DLGC_WANTALLKEYS | CallNative(message, wparam, lparam);
    default:
      break;
  }
  return CallNative(message, wparam, lparam);
}

LRESULT ControlView::RoutePress(UINT message, WPARAM wparam, LPARAM lparam) {
  const PressedButton pressed = ButtonOf(message, wparam);
  POINT at{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
  MapWindowPoints(Handle(), GetParent(Handle()), &at, 1);
  // The form gives the focus first where the press acts, so the native control finds it
  // where it would have put it.
  if (form_.ControlPressed(model_, pressed.button, at) == PressRoute::kIgnored) {
    ignored_presses_ |= pressed.flag;
    return HandledButtonMessage(message);
  }
  ignored_presses_ &= ~pressed.flag;
  if (FollowsPresses()) return CallNative(message, wparam, lparam);
  return HandledButtonMessage(message);
}

LRESULT CALLBACK ControlView::SubclassProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                                           UINT_PTR /*id*/, DWORD_PTR self) {
  auto* view = reinterpret_cast<ControlView*>(self);
  if (!view || view->Handle() != hwnd) {
    return CommonControls::Get().def_subclass_proc(hwnd, message, wparam, lparam);
  }
  return view->ControlProc(message, wparam, lparam);
}

}  // namespace platform::win32
