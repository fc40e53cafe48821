// The page's view of a TForm: one element per control at its place in a form element whose
// size is the client area, scaled as one picture to fit the viewport (as a change of DPI scales
// the window on the desktop), and the routing of input. Keys, presses and clicks go to the form
// model, which decides; the elements only show the models. The window must go before its form.
#pragma once

#include <emscripten/html5.h>
#include <emscripten/val.h>

#include <map>
#include <memory>
#include <vector>

#include "platform/desktop_style.h"
#include "platform/form.h"
#include "platform/web/web_text_style.h"

namespace platform::web {

class WebControlView;

class WebFormWindow {
 public:
  // `form` is borrowed and must outlive the window; `parent` is the element the form goes in.
  WebFormWindow(TForm& form, const DesktopStyle& style, emscripten::val parent);
  ~WebFormWindow();
  WebFormWindow(const WebFormWindow&) = delete;
  WebFormWindow& operator=(const WebFormWindow&) = delete;

  TForm& Form() const { return form_; }
  const DesktopStyle& Style() const { return style_; }
  const TextMeasurer& Measurer() const { return measurer_; }
  bool HighContrast() const { return high_contrast_; }
  // The factor by which the client area is drawn to fit the viewport, in CSS pixels a unit.
  double FitScale() const { return fit_scale_; }
  // CSS pixels a unit times the device pixel ratio: the DeviceScale of input.
  double DevicePixelsPerUnit() const;

  // Has a screen reader say `message` through the live region.
  void Announce(const UnicodeString& message);
  // Takes the form off the page and stops taking input.
  void Close();

  // Input, from the event handlers.
  EM_BOOL KeyEvent(const EmscriptenKeyboardEvent& e, bool down);
  void Press(WebControlView& view, const EmscriptenMouseEvent& e);
  void FocusedByPage(TControl& control);

 private:
  void CreateViews();
  void ActivatedByInput();
  void Refresh();
  void Fit();
  static EM_BOOL OnResize(int type, const EmscriptenUiEvent* e, void* self);
  static EM_BOOL OnKeyDown(int type, const EmscriptenKeyboardEvent* e, void* self);
  static EM_BOOL OnKeyUp(int type, const EmscriptenKeyboardEvent* e, void* self);
  static EM_BOOL OnWindowFocus(int type, const EmscriptenFocusEvent* e, void* self);

  TForm& form_;  // borrowed
  DesktopStyle style_;
  TextMeasurer measurer_;
  emscripten::val parent_;
  emscripten::val root_;
  emscripten::val announcer_;
  std::vector<std::unique_ptr<WebControlView>> views_;
  std::map<const TControl*, WebControlView*> by_control_;
  bool high_contrast_ = false;
  double fit_scale_ = 1;
  bool closed_ = false;
};

}  // namespace platform::web
