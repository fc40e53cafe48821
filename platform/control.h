// A visible control: its place in the form's client area (logical units), its focus order
// and its text settings. The form owns every control.
#pragma once

#include "platform/component.h"
#include "platform/control_visitor.h"
#include "platform/keys.h"
#include "platform/text.h"
#include "platform/text_settings.h"

namespace platform {

class TForm;

struct TBounds {
  double X = 0, Y = 0, Width = 0, Height = 0;
};

class TControl : public TComponent {
 public:
  using TComponent::TComponent;

  const TBounds& Bounds() const { return bounds_; }
  void SetBounds(const TBounds& b) {
    bounds_ = b;
    NotifyView();
  }
  // Scale about the top-left corner; drawing and mouse input both use the scaled size. Where the
  // control lies on screen, widened for its text, is ControlRect (control_geometry.h).
  double ScaleX() const { return scale_x_; }
  double ScaleY() const { return scale_y_; }
  void SetScale(double x, double y) {
    scale_x_ = x;
    scale_y_ = y;
    NotifyView();
  }
  TBounds ScaledBounds() const {
    return {bounds_.X, bounds_.Y, bounds_.Width * scale_x_, bounds_.Height * scale_y_};
  }

  int TabOrder() const { return tab_order_; }
  void SetTabOrder(int order) { tab_order_ = order; }
  // Whether the control can hold the keyboard focus (labels cannot).
  virtual bool CanFocus() const { return true; }
  // Whether a click on the control goes through it to the window (a label's does).
  virtual bool LetsClicksThrough() const { return !CanFocus(); }

  // The name assistive technology gives the control; empty for its own text (a control that
  // shows none needs one from the layout).
  const UnicodeString& AccessibleName() const { return accessible_name_; }
  void SetAccessibleName(UnicodeString name) {
    accessible_name_ = std::move(name);
    NotifyView();
  }

  TTextSettings& TextSettings() { return text_settings_; }
  const TTextSettings& TextSettings() const { return text_settings_; }

  // Calls the visitor's Visit for this kind of control.
  virtual void Accept(ControlVisitor& visitor) = 0;

  // User input while the control has the focus. Returns whether the key was used.
  virtual bool UserKey(Key /*key*/, Modifiers /*mods*/) { return false; }
  // A press that the form lets act (TForm::UserPress), at a point of the client area, on a
  // control whose presses the models hit-test (the list); nothing by default.
  virtual void UserPressAt(double /*x*/, double /*y*/) {}

 private:
  TBounds bounds_;
  double scale_x_ = 1, scale_y_ = 1;
  int tab_order_ = 0;
  UnicodeString accessible_name_;
  TTextSettings text_settings_;
};

}  // namespace platform
