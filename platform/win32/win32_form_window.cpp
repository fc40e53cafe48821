#include "platform/win32/win32_form_window.h"

#include <commctrl.h>
#include <tpcshrd.h>

#include "platform/button.h"
#include "platform/check_box.h"
#include "platform/control_visitor.h"
#include "platform/label.h"
#include "platform/list_box.h"
#include "platform/radio_button.h"
#include "platform/reading_order.h"
#include "platform/win32/win32_accessible_name.h"
#include "platform/win32/win32_button.h"
#include "platform/win32/win32_check_box.h"
#include "platform/win32/win32_control_id.h"
#include "platform/win32/win32_dc.h"
#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_keys.h"
#include "platform/win32/win32_label.h"
#include "platform/win32/win32_list_box.h"
#include "platform/win32/win32_radio_button.h"
#include "platform/win32/win32_text.h"

namespace platform::win32 {

namespace {

constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = 0;

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

// The view of each kind of control.
class ViewFactory final : public ControlVisitor {
 public:
  explicit ViewFactory(FormWindow& window) : window_(window) {}

  std::unique_ptr<ControlView> Make(TControl& control) {
    made_.reset();
    control.Accept(*this);
    return std::move(made_);
  }

  void Visit(TLabel& label) override { made_ = std::make_unique<Win32Label>(window_, label); }
  void Visit(TButton& button) override { made_ = std::make_unique<Win32Button>(window_, button); }
  void Visit(TRadioButton& radio) override {
    made_ = std::make_unique<Win32RadioButton>(window_, radio);
  }
  void Visit(TCheckBox& check) override { made_ = std::make_unique<Win32CheckBox>(window_, check); }
  void Visit(TListBox& list) override { made_ = std::make_unique<Win32ListBox>(window_, list); }

 private:
  FormWindow& window_;
  std::unique_ptr<ControlView> made_;
};

}  // namespace

FormWindow::FormWindow(TForm& form, const DesktopStyle& style, Win32Scheduler& scheduler,
                       AccessibilityServices& accessibility, const ProgramIdentity& identity)
    : form_(form), style_(style), scheduler_(scheduler), accessibility_(accessibility) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  const UnicodeString class_name_text = Utf8ToUtf16(WindowClassName(identity));
  const wchar_t* const window_class = WideText(class_name_text);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  if (!GetClassInfoExW(instance, window_class, &wc)) {
    const UnicodeString icon = Utf8ToUtf16(identity.icon_resource);
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = &FormWindow::WindowProc;
    wc.hInstance = instance;
    if (!icon.empty()) {
      wc.hIcon = LoadIconW(instance, WideText(icon));
      wc.hIconSm = static_cast<HICON>(LoadImageW(instance, WideText(icon), IMAGE_ICON,
                                                 GetSystemMetrics(SM_CXSMICON),
                                                 GetSystemMetrics(SM_CYSMICON), 0));
    }
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = window_class;
    if (!RegisterClassExW(&wc)) return;
  }
  // A first guess for the primary monitor, corrected below for the one Windows picks.
  const UINT system_dpi = Dpi::ForWindow(nullptr);
  const SIZE size = Dpi::WindowSizeForClient(Dpi::Scale(form_.ClientWidth(), system_dpi),
                                             Dpi::Scale(form_.ClientHeight(), system_dpi), kStyle,
                                             kExStyle, system_dpi);
  HWND hwnd =
      CreateWindowExW(kExStyle, window_class, WideText(form_.Caption()), kStyle, CW_USEDEFAULT,
                      CW_USEDEFAULT, size.cx, size.cy, nullptr, nullptr, instance, this);
  if (!hwnd) return;
  window_ = UniqueWindow(hwnd);
  gestures_.Apply(hwnd);
  // No WM_DPICHANGED comes at creation: size the client area for the window's own monitor.
  const UINT dpi = Dpi::ForWindow(hwnd);
  dpi_ = dpi;
  if (dpi != system_dpi) {
    const SIZE scaled =
        Dpi::WindowSizeForClient(Dpi::Scale(form_.ClientWidth(), dpi),
                                 Dpi::Scale(form_.ClientHeight(), dpi), kStyle, kExStyle, dpi);
    SetWindowPos(hwnd, nullptr, 0, 0, scaled.cx, scaled.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ReadHighContrast();
  // Before the controls: a client may ask while they are being made.
  accessibility_.OnStarted([this] { NameControls(); });
  fonts_ = std::make_unique<FontCache>(dpi, style_);
  CreateViews();
  form_.SetViewHook([this] { Refresh(); });
}

FormWindow::~FormWindow() {
  accessibility_.OnStarted({});
  form_.SetViewHook({});
  views_by_id_.clear();
  views_.clear();  // children first, while the window they report to still exists
  gestures_.Remove(Handle());
  window_.Reset();
}

void FormWindow::CreateViews() {
  // Native children are created in the platform's accessible order, so their z-order (what
  // assistive technology walks) reads the labels first, then the controls in focus order.
  ViewFactory factory(*this);
  for (TControl* component : AccessibleOrder(form_)) {
    auto view = factory.Make(*component);
    if (!view) continue;
    // Ids follow the layout order, so they are stable whatever the Tab order.
    int index = 0;
    for (const auto& c : form_.Components()) {
      if (c.get() == component) break;
      ++index;
    }
    const int id = kFirstControlId + index;
    views_by_id_[static_cast<UINT_PTR>(id)] = view.get();
    if (!view->Create(Handle(), id, *fonts_)) {
      views_by_id_.erase(static_cast<UINT_PTR>(id));
      continue;
    }
    view->Show();
    // Started already (by an earlier control, or before this window): named here.
    if (accessibility_.Started()) NameControl(*view);
    views_.push_back(std::move(view));
  }
}

void FormWindow::NameControls() {
  for (const auto& view : views_) NameControl(*view);
}

void FormWindow::NameControl(const ControlView& view) {
  const UnicodeString& name = view.Model().AccessibleName();
  if (!name.empty()) AnnotateAccessibleName(accessibility_.Com(), view.Handle(), name);
}

void FormWindow::ApplyDpi(UINT dpi) {
  dpi_ = dpi;
  // The new fonts must be in place before the old ones are deleted.
  auto fonts = std::make_unique<FontCache>(dpi, style_);
  for (auto& view : views_) view->Layout(*fonts);
  fonts_ = std::move(fonts);
  InvalidateRect(Handle(), nullptr, TRUE);
}

void FormWindow::Show() {
  if (!Handle()) return;
  ShowWindow(Handle(), SW_SHOWDEFAULT);
  UpdateWindow(Handle());
  Refresh();
}

void FormWindow::Refresh() {
  SyncWindowText(Handle(), form_.Caption());
  // The focus is pushed while the window is the active one (WM_ACTIVATE tells the form). A
  // click on a control of an inactive window reaches the form, and moves its focus to the
  // clicked control, before the native control sees it, so a push during the activation
  // never takes the click from that control.
  if (!form_.Active()) return;
  if (ControlView* view = ViewOf(form_.FocusedControl())) {
    if (GetFocus() != view->Handle()) {
      moving_focus_ = true;
      SetFocus(view->Handle());
      moving_focus_ = false;
    }
  }
}

KeyRoute FormWindow::RouteKey(WPARAM virtual_key) {
  const Key key = KeyFromVirtualKey(virtual_key);
  if (key == Key::Tab) {
    // Keyboard use: show focus rectangles from now on, as dialogs do.
    SendMessageW(Handle(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
  }
  return form_.UserKey(key, CurrentModifiers());
}

PressRoute FormWindow::ControlPressed(TControl& control, MouseButton button, POINT pixel) {
  return form_.UserPressAtPixel(control, button, {pixel.x, pixel.y}, DeviceScale::ForDpi(dpi_));
}

void FormWindow::ReadHighContrast() {
  HIGHCONTRASTW contrast{};
  contrast.cbSize = sizeof contrast;
  high_contrast_ =
      SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) != FALSE &&
      (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

void FormWindow::ControlFocused(TControl& control) {
  if (moving_focus_ || form_.FocusedControl() == &control) return;
  form_.SetFocusedControl(&control);
}

ControlView* FormWindow::ViewById(UINT_PTR id) const {
  const auto it = views_by_id_.find(id);
  return it == views_by_id_.end() ? nullptr : it->second;
}

ControlView* FormWindow::ViewOf(const TControl* control) const {
  if (!control) return nullptr;
  for (const auto& view : views_) {
    if (&view->Model() == control) return view.get();
  }
  return nullptr;
}

void FormWindow::Paint() {
  // The class brush has erased the background; no more to draw.
  const ScopedPaint paint(Handle());
}

LRESULT FormWindow::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  HWND hwnd = Handle();
  switch (message) {
    case WM_CLOSE:
      // The close box, Alt+F4, the system menu and the taskbar all end here; the form
      // decides, and as the main form it ends the application.
      form_.Close();
      return 0;
    case WM_DPICHANGED: {
      const auto* suggested = reinterpret_cast<const RECT*>(lparam);
      SetWindowPos(hwnd, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      ApplyDpi(LOWORD(wparam));
      return 0;
    }
    case WM_ENTERSIZEMOVE:
    case WM_ENTERMENULOOP:
      scheduler_.EnterModalLoop(hwnd);
      break;
    case WM_EXITSIZEMOVE:
    case WM_EXITMENULOOP:
      scheduler_.ExitModalLoop(hwnd);
      break;
    case WM_TIMER:
      if (scheduler_.OnTimerMessage(wparam)) return 0;
      break;
    case WM_TABLET_QUERYSYSTEMGESTURESTATUS:
      return static_cast<LRESULT>(gestures_.Flags());
    case WM_ACTIVATE: {
      // The default gives the focus to the window itself (WM_SETFOCUS below, which pushes
      // nothing until the form knows); then the form says which control gets it.
      const LRESULT result = DefWindowProcW(hwnd, message, wparam, lparam);
      if (LOWORD(wparam) == WA_INACTIVE) {
        form_.WindowDeactivated();
      } else {
        form_.WindowActivated();
      }
      return result;
    }
    case WM_SETFOCUS:
      // The window itself got the focus (activated, or restored from the task bar): the
      // form's focused control takes it if the window is the active one.
      Refresh();
      return 0;
    case WM_SETTINGCHANGE:
    case WM_SYSCOLORCHANGE:
      // High contrast turned on or off: every text is drawn again in its new colour.
      ReadHighContrast();
      RedrawWindow(hwnd, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
      break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      // A system key goes on to DefWindowProcW below: Alt+F4 closes, Alt+Space opens the
      // system menu.
      if (RouteKey(wparam) != KeyRoute::kSystem) return 0;
      break;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_GETOBJECT:
      AccessibilityAsked();
      break;
    case WM_COMMAND:
      if (lparam) {
        if (ControlView* view = ViewById(LOWORD(wparam))) view->OnCommand(HIWORD(wparam));
        return 0;
      }
      break;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lparam);
      if (ControlView* view = ViewById(header->idFrom)) {
        if (const auto result = view->OnNotify(*header)) return *result;
      }
      break;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
      if (ControlView* view = ViewById(item->CtlID); view && view->OnDrawItem(*item)) return TRUE;
      break;
    }
    case WM_MEASUREITEM: {
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lparam);
      if (ControlView* view = ViewById(item->CtlID); view && view->OnMeasureItem(*item)) {
        return TRUE;
      }
      break;
    }
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

LRESULT CALLBACK FormWindow::WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // Messages before CreateWindowExW returns, and after the window is let go, get the default.
  if (!self || self->Handle() != hwnd) return DefWindowProcW(hwnd, message, wparam, lparam);
  return self->HandleMessage(message, wparam, lparam);
}

}  // namespace platform::win32
