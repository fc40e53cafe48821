// Radio buttons of one group: exactly one is checked once any is, and the user cannot uncheck
// the checked one. On a switch the new button is marked checked first, then the old one goes
// off and fires OnChange, then the new one fires OnChange.
#pragma once

#include <memory>
#include <vector>

#include "platform/text_control.h"

namespace platform {

class TRadioButton;

// The buttons that exclude each other (same window, same GroupName). Not owning.
class RadioGroup {
 public:
  void Join(TRadioButton* button) { members_.push_back(button); }
  const std::vector<TRadioButton*>& Members() const { return members_; }

 private:
  std::vector<TRadioButton*> members_;
};

class TRadioButton final : public TTextControl {
 public:
  using TTextControl::TTextControl;

  void Accept(ControlVisitor& visitor) override { visitor.Visit(*this); }

  const std::string& GroupName() const { return group_name_; }
  void SetGroupName(std::string name) { group_name_ = std::move(name); }
  void SetGroup(std::shared_ptr<RadioGroup> group);

  bool IsChecked() const { return checked_; }
  // Checking turns the group's checked button off (with the event order above); unchecking in
  // code is allowed and fires OnChange, as the platform allows it.
  void SetIsChecked(bool checked);

  TNotifyEvent OnChange;

  // A click, or Space while focused: checks an unchecked button; a checked one ignores it.
  void UserClick() {
    if (!checked_) SetIsChecked(true);
  }
  bool UserKey(Key key, Modifiers mods) override {
    // The space bar acts with Shift or Ctrl as it does alone.
    if (key != Key::Space || (mods & ~(kShift | kControl)) != 0) return false;
    UserClick();
    return true;
  }

 private:
  void MarkChecked(bool checked) {
    checked_ = checked;
    NotifyView();
  }

  std::string group_name_;
  std::shared_ptr<RadioGroup> group_;
  bool checked_ = false;
};

}  // namespace platform
