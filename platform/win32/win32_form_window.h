// The top-level window of a form: caption and client area from the model, one native child
// per control, per-monitor DPI scaling, the keyboard focus, and the close command.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/backend.h"
#include "platform/desktop_style.h"
#include "platform/form.h"
#include "platform/win32/win32_accessibility.h"
#include "platform/win32/win32_control_view.h"
#include "platform/win32/win32_font_cache.h"
#include "platform/win32/win32_scheduler.h"
#include "platform/win32/win32_touch.h"
#include "platform/win32/win32_unique_handle.h"

namespace platform::win32 {

class FormWindow {
 public:
  // `form`, `style`, `scheduler` and `accessibility` are borrowed and must outlive the window;
  // the scheduler's tasks go on while a modal loop of Windows' own (moving, sizing, a menu)
  // holds the thread. The window's class and icon are the program's. Check Handle() for
  // success.
  FormWindow(TForm& form, const DesktopStyle& style, Win32Scheduler& scheduler,
             AccessibilityServices& accessibility, const ProgramIdentity& identity);
  ~FormWindow();
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  HWND Handle() const { return window_.Get(); }
  // The desktop look the controls draw with.
  const DesktopStyle& Style() const { return style_; }
  const TForm& Form() const { return form_; }
  void Show();
  // The DPI the window is laid out for: its monitor's at creation, then the one each
  // WM_DPICHANGED gives. Drawing and hit testing use this one, so they always agree with
  // the layout, even while Windows is still moving the window between monitors.
  UINT CurrentDpi() const { return dpi_; }
  // What a touch may do on the window and its controls (platform/touch_rules.h).
  const TabletGestures& Gestures() const { return gestures_; }

  // From the control views:
  // A key pressed on a control (or on the window), WM_KEYDOWN or WM_SYSKEYDOWN: the form says
  // who acts on it.
  KeyRoute RouteKey(WPARAM virtual_key);
  // A native control took the focus.
  void ControlFocused(TControl& control);
  // A mouse press on a control, at a pixel of the client area: the form says whether the
  // control is pressed.
  PressRoute ControlPressed(TControl& control, MouseButton button, POINT pixel);
  // Whether the user has turned on high contrast, as Windows reports it; every text then takes
  // the system's colours (text_color.h).
  bool HighContrast() const { return high_contrast_; }
  // Whether the focus is being moved by us (not by the user's click).
  bool MovingFocus() const { return moving_focus_; }
  // A client of assistive technology asked the window or a control for its objects
  // (WM_GETOBJECT): the accessibility services start, if they have not yet.
  void AccessibilityAsked() { accessibility_.Start(); }

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void CreateViews();
  // The controls' accessible names, where their text is not their name; needs COM.
  void NameControls();
  void NameControl(const ControlView& view);
  void ApplyDpi(UINT dpi);
  void Paint();
  void Refresh();
  void ReadHighContrast();
  ControlView* ViewById(UINT_PTR id) const;
  ControlView* ViewOf(const TControl* control) const;

  TForm& form_;                           // borrowed
  const DesktopStyle& style_;             // borrowed
  Win32Scheduler& scheduler_;             // borrowed
  AccessibilityServices& accessibility_;  // borrowed
  // Declared before the window, so it outlives every window that carries its property.
  TabletGestures gestures_{kTouchRules};
  UniqueWindow window_;
  UINT dpi_ = 96;
  std::unique_ptr<FontCache> fonts_;
  std::vector<std::unique_ptr<ControlView>> views_;
  std::map<UINT_PTR, ControlView*> views_by_id_;  // borrowed from views_
  bool moving_focus_ = false;
  bool high_contrast_ = false;
};

}  // namespace platform::win32
