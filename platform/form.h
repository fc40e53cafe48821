// A window: its caption and client area, the controls it owns, the keyboard focus among them,
// and the close path. Forms are laid out from data (layout_loader.h), never in code.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/control.h"
#include "platform/device_scale.h"
#include "platform/radio_button.h"

namespace platform {

class TApplication;

class TForm : public TComponent {
 public:
  // `application` is borrowed: it owns the form and outlives it.
  TForm(TApplication& application, std::string name);

  TApplication& Application() const { return application_; }

  const UnicodeString& Caption() const { return caption_; }
  void SetCaption(UnicodeString caption) {
    caption_ = std::move(caption);
    NotifyView();
  }
  int ClientWidth() const { return client_width_; }
  int ClientHeight() const { return client_height_; }
  void SetClientSize(int width, int height) {
    client_width_ = width;
    client_height_ = height;
    NotifyView();
  }

  TNotifyEvent OnCreate;

  // Controls and other components, in the order the layout created them.
  const std::vector<std::unique_ptr<TComponent>>& Components() const { return components_; }
  // Takes ownership; a radio button joins the form's group of its GroupName.
  TComponent* AddComponent(std::unique_ptr<TComponent> component);
  TComponent* FindComponent(const std::string& name) const;
  template <class T>
  T* Find(const std::string& name) const {
    return dynamic_cast<T*>(FindComponent(name));
  }

  // The handler a layout names, or an empty function if the form has none by that name.
  virtual TNotifyEvent MethodAddress(const std::string& name);
  // After the layout has created the controls: the form takes its references to them.
  // Returns an error text if one it needs is missing, else empty.
  virtual std::string BindFields() { return {}; }

  // Focusable controls in Tab order (TabOrder, then creation order).
  std::vector<TControl*> TabOrderControls() const;
  TControl* FocusedControl() const { return focused_; }
  void SetFocusedControl(TControl* control);
  // Moves the focus to the next (or previous) control in Tab order, wrapping around.
  void FocusNext(bool backward);
  // The window became the active one. The first time, no control has the focus yet: the first
  // control in Tab order takes it. Later the focus stays where it was.
  void WindowActivated();
  // Another window became the active one.
  void WindowDeactivated();
  // Whether the window is the active one. The native focus follows FocusedControl() only then:
  // a window system may activate a window whose control is given the focus, and the model's
  // focus must never pull the window to the front.
  bool Active() const { return active_; }
  // A key pressed while the window is active, and who acts on it:
  //  - a key with Alt or Meta, or one the models do not know (a letter, Escape, F10): the
  //    window system's (Alt+F4 closes, Alt+Space opens the system menu); no control acts on it;
  //  - Tab and Shift+Tab move the focus; with Ctrl, nobody acts on them;
  //  - any other key, with Shift, Ctrl or neither, goes to the focused control, which acts on
  //    it or not (a button takes Enter and Space only without a modifier; the list's
  //    navigation keys and the space bar on a radio button or the check box act either way);
  //    it is taken whatever the control did, so that no native control acts on it as well.
  KeyRoute UserKey(Key key, Modifiers mods);
  // A press of a mouse button on `control`, at a point of the client area; a double click's
  // second press counts as one more press. Every press of every button on a control comes
  // here, and the backend obeys the answer. A press of the left button gives the control the
  // focus and acts on it (the list selects the item under it; any other control is pressed,
  // and its click comes with the release); any other button does nothing and is ignored.
  PressRoute UserPress(TControl& control, MouseButton button, double x, double y);
  PressRoute UserPressAtPixel(TControl& control, MouseButton button, TDevicePoint pixel,
                              const DeviceScale& scale) {
    const TDevicePoint at = scale.UnitPointAt(pixel);
    return UserPress(control, button, at.X, at.Y);
  }
  // The control that takes a click at a point of the client area (its ControlRect), passing
  // through controls that let clicks through; nullptr for none.
  TControl* ControlAtPoint(double x, double y) const;
  // The same for a device pixel of the client area at `scale`.
  TControl* ControlAtPixel(TDevicePoint pixel, const DeviceScale& scale) const {
    const TDevicePoint at = scale.UnitPointAt(pixel);
    return ControlAtPoint(at.X, at.Y);
  }

  // Closes the window: nothing if a close is under way; otherwise, as the main form, it ends
  // the application. Nothing can refuse the close.
  void Close();
  bool Closing() const { return closing_; }

  // Why the layout could not be loaded; empty when the form is complete.
  const std::string& LoadError() const { return load_error_; }

  // Called by the application once the form is built.
  void DoCreate() {
    if (OnCreate) OnCreate(this);
  }

 protected:
  // Builds the form from the layout resource `master`, then applies the desktop view `view`
  // over it where the backend says it applies. Records the first error in LoadError().
  void LoadFromResources(const char* master, const char* view);

 private:
  TApplication& application_;  // borrowed
  std::string load_error_;
  UnicodeString caption_;
  int client_width_ = 0;
  int client_height_ = 0;
  std::vector<std::unique_ptr<TComponent>> components_;
  std::map<std::string, std::shared_ptr<RadioGroup>> radio_groups_;
  TControl* focused_ = nullptr;  // borrowed from components_
  bool active_ = false;
  bool closing_ = false;
};

}  // namespace platform
