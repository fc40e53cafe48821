#include "platform/radio_button.h"

namespace platform {

void TRadioButton::SetGroup(std::shared_ptr<RadioGroup> group) {
  group_ = std::move(group);
  if (group_) group_->Join(this);
}

void TRadioButton::SetIsChecked(bool checked) {
  if (checked == checked_) return;
  if (!checked) {
    MarkChecked(false);
    if (OnChange) OnChange(this);
    return;
  }
  // Mark every other button off before any handler runs, so that each handler sees the group
  // as it will stay: the new button checked, the old ones not.
  MarkChecked(true);
  std::vector<TRadioButton*> turned_off;
  if (group_) {
    for (TRadioButton* other : group_->Members()) {
      if (other != this && other->checked_) {
        other->MarkChecked(false);
        turned_off.push_back(other);
      }
    }
  }
  for (TRadioButton* other : turned_off) {
    if (other->OnChange) other->OnChange(other);
  }
  if (OnChange) OnChange(this);
}

}  // namespace platform
