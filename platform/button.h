// A push button: OnClick on a click, or on Enter or Space (no modifier) while it has the focus.
#pragma once

#include "platform/text_control.h"

namespace platform {

class TButton final : public TTextControl {
 public:
  using TTextControl::TTextControl;

  void Accept(ControlVisitor& visitor) override { visitor.Visit(*this); }

  TNotifyEvent OnClick;

  // A press and release inside the button.
  void UserClick() {
    if (OnClick) OnClick(this);
  }
  bool UserKey(Key key, Modifiers mods) override {
    if (mods != kNoModifier || (key != Key::Enter && key != Key::Space)) return false;
    UserClick();
    return true;
  }
};

}  // namespace platform
