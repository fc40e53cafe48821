/*
 * Owns the form's components and routes window events to them. Layout loading fills the form
 * first; after that, presses and keys arrive through UserPress and UserKey, which move the focus
 * and pass the input on to a control. The order of components_ matters: it settles ties in tab
 * order and decides which of two overlapping controls is on top. Focus changes go through
 * SetFocusedControl, which redraws the view.
 */
#include "platform/form.h"

#include <algorithm>

#include "platform/application.h"
#include "platform/control_geometry.h"
#include "platform/layout_loader.h"

namespace platform {

TForm::TForm(TApplication& application, std::string name)
    : TComponent(std::move(name)), application_(application) {}

TComponent* TForm::FindComponent(const std::string& name) const {
  for (const auto& c : components_) {
    if (c->Name() == name) return c.get();
  }
  return nullptr;
}

TComponent* TForm::AddComponent(std::unique_ptr<TComponent> component) {
  TComponent* raw = component.get();
  if (auto* radio = dynamic_cast<TRadioButton*>(raw)) {
    // Radio buttons with the same group name share one RadioGroup, made when the first of them is
    // added. The name must therefore be set before the button is added.
    auto& group = radio_groups_[radio->GroupName()];
    if (!group) group = std::make_shared<RadioGroup>();
    radio->SetGroup(group);
  }
  components_.push_back(std::move(component));
  return raw;
}

TNotifyEvent TForm::MethodAddress(const std::string& /*name*/) {
  return {};
}

std::vector<TControl*> TForm::TabOrderControls() const {
  std::vector<TControl*> order;
  for (const auto& c : components_) {
    if (auto* control = dynamic_cast<TControl*>(c.get()); control && control->CanFocus()) {
      order.push_back(control);
    }
  }
  // Stable, so controls with equal tab orders keep the order in which they were added.
  std::stable_sort(order.begin(), order.end(),
                   [](TControl* a, TControl* b) { return a->TabOrder() < b->TabOrder(); });
  return order;
}

void TForm::SetFocusedControl(TControl* control) {
  // Null is let through and clears the focus; a control that cannot hold the focus leaves it where
  // it was.
  if (control && !control->CanFocus()) return;
  focused_ = control;
  NotifyView();
}

void TForm::FocusNext(bool backward) {
  const auto order = TabOrderControls();
  if (order.empty()) return;
  const auto it = std::find(order.begin(), order.end(), focused_);
  std::ptrdiff_t index = it - order.begin();
  const auto n = static_cast<std::ptrdiff_t>(order.size());
  // Nothing focused yet, so Tab starts at the first control and Shift+Tab at the last.
  if (it == order.end()) {
    index = backward ? n - 1 : 0;
  } else {
    // Adding n - 1 steps back by one without a negative remainder: with 3 controls, going back
    // from 0 gives 2.
    index = (index + (backward ? n - 1 : 1)) % n;
  }
  SetFocusedControl(order[static_cast<std::size_t>(index)]);
}

void TForm::WindowActivated() {
  active_ = true;
  if (focused_) {
    NotifyView();  // the native focus goes back to the focused control
    return;
  }
  const auto order = TabOrderControls();
  if (!order.empty()) SetFocusedControl(order.front());
}

void TForm::WindowDeactivated() {
  active_ = false;
}

PressRoute TForm::UserPress(TControl& control, MouseButton button, double x, double y) {
  if (button != MouseButton::kLeft) return PressRoute::kIgnored;
  SetFocusedControl(&control);
  control.UserPressAt(x, y);
  return PressRoute::kPressed;
}

KeyRoute TForm::UserKey(Key key, Modifiers mods) {
  if ((mods & (kAlt | kMeta)) != 0 || key == Key::Other) return KeyRoute::kSystem;
  if (key == Key::Tab) {
    // Ctrl+Tab moves nothing: it is no focus move in a window without pages.
    if ((mods & kControl) != 0) return KeyRoute::kSwallowed;
    FocusNext((mods & kShift) != 0);
  } else if (focused_) {
    // The control's answer is not used: a key it has no use for still counts as taken and does not
    // go on to the system.
    focused_->UserKey(key, mods);
  }
  return KeyRoute::kTaken;
}

TControl* TForm::ControlAtPoint(double x, double y) const {
  // Later controls lie on top of earlier ones.
  for (auto it = components_.rbegin(); it != components_.rend(); ++it) {
    auto* control = dynamic_cast<TControl*>(it->get());
    if (!control || control->LetsClicksThrough()) continue;
    if (Contains(ControlRect(*this, *control), x, y)) return control;
  }
  return nullptr;
}

// The master is loaded first and the view on top of it, so the view's settings can build on the
// master's. Fields are bound last, once both layouts are in without an error. Any failure stops
// the sequence and stays in load_error_.
void TForm::LoadFromResources(const char* master, const char* view) {
  Backend& backend = application_.GetBackend();
  if (!IsResourceName(master) || !IsResourceName(view)) {
    load_error_ =
        std::string("no resource can be named ") + (IsResourceName(master) ? view : master);
    return;
  }
  const auto master_text = backend.ReadLayoutResource(master);
  if (!master_text) {
    load_error_ = std::string("the program file has no layout resource ") + master;
    return;
  }
  load_error_ = LoadLayout(*this, *master_text, LayoutKind::kMaster, master);
  if (load_error_.empty()) {
    // A system with no view of its own keeps the master's settings.
    if (const auto view_text = backend.ReadLayoutResource(view)) {
      load_error_ = LoadLayout(*this, *view_text, LayoutKind::kView, view);
    }
  }
  if (load_error_.empty()) load_error_ = BindFields();
}

void TForm::Close() {
  // A repeated call does nothing, so Terminate is requested at most once by this form, and only if
  // it is the main one.
  if (closing_) return;
  closing_ = true;
  if (application_.MainForm() == this) application_.Terminate();
}

}  // namespace platform
