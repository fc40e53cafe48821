// A control that shows a text of its own (a label, a button, a radio button, a check box).
#pragma once

#include "platform/control.h"

namespace platform {

class TTextControl : public TControl {
 public:
  using TControl::TControl;

  const UnicodeString& Text() const { return text_; }
  // Reading gives back the text last set; an unchanged text is not redrawn.
  void SetText(UnicodeString text) {
    if (text == text_) return;
    text_ = std::move(text);
    NotifyView();
    TextChanged();
  }

 protected:
  // After every change of the text, once the view has it.
  virtual void TextChanged() {}

 private:
  UnicodeString text_;
};

}  // namespace platform
