// A check box: a click or Space toggles it; OnChange fires once on every change.
#pragma once

#include "platform/control.h"

namespace platform {

class TCheckBox final : public TControl {
 public:
  using TControl::TControl;

  const UnicodeString& Text() const { return text_; }
  void SetText(UnicodeString text) {
    text_ = std::move(text);
    NotifyView();
  }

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
    if (key != Key::Space || mods != kNoModifier) return false;
    UserClick();
    return true;
  }

 private:
  UnicodeString text_;
  bool checked_ = false;
};

}  // namespace platform
