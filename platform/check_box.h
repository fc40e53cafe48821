// A check box: a click or Space toggles it; OnChange fires once on every change.
#pragma once

#include "platform/text_control.h"

namespace platform {

class TCheckBox final : public TTextControl {
 public:
  using TTextControl::TTextControl;

  void Accept(ControlVisitor& visitor) override { visitor.Visit(*this); }

  bool IsChecked() const { return checked_; }
  void SetIsChecked(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    NotifyView();
    if (OnChange) OnChange(this);
  }

  TNotifyEvent OnChange;

  void UserClick() { SetIsChecked(!checked_); }
  bool UserKey(Key key, Modifiers mods) override {
    // The space bar acts with Shift or Ctrl as it does alone.
    if (key != Key::Space || (mods & ~(kShift | kControl)) != 0) return false;
    UserClick();
    return true;
  }

 private:
  bool checked_ = false;
};

}  // namespace platform
