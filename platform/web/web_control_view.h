// The element of one control: made by the view factory for the control's kind, named after the
// control, placed at its ControlRect, shown again on every change of its model, with the
// accessible name the model gives. Presses and clicks on it go to the window, then the models.
#pragma once

#include <emscripten/html5.h>
#include <emscripten/val.h>

#include <memory>
#include <string>

#include "platform/control.h"

namespace platform::web {

class WebFormWindow;

class WebControlView {
 public:
  // `window` and `model` are borrowed and must outlive the view.
  WebControlView(WebFormWindow& window, TControl& model);
  virtual ~WebControlView();
  WebControlView(const WebControlView&) = delete;
  WebControlView& operator=(const WebControlView&) = delete;

  TControl& Model() const { return model_; }
  // The element placed in the form, whose id is the control's name.
  emscripten::val Box() const { return box_; }
  // The element that takes the keyboard focus (the box, or the input inside it).
  virtual emscripten::val FocusElement() const { return box_; }
  // Shows the model; the constructor of the most derived view calls it once.
  void Show();
  // A click (a press and release, a tap, or assistive technology's default action).
  virtual void Click() {}
  // Hooks the element's events once it is in the page.
  void Listen();

 protected:
  virtual void Refresh() = 0;
  // Places the box at the model's rectangle and gives it its text's font and colour.
  void Place();
  void ApplyText(emscripten::val element, const TTextSettings& settings);

  WebFormWindow& window_;  // borrowed
  TControl& model_;        // borrowed
  emscripten::val box_;
  std::string selector_;  // "#" + the box's id

 private:
  static EM_BOOL OnMouseDown(int type, const EmscriptenMouseEvent* e, void* self);
  static EM_BOOL OnClick(int type, const EmscriptenMouseEvent* e, void* self);
  static EM_BOOL OnFocusIn(int type, const EmscriptenFocusEvent* e, void* self);
};

// The view of each kind of control.
std::unique_ptr<WebControlView> MakeControlView(WebFormWindow& window, TControl& control);

}  // namespace platform::web
