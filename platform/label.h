// A line of text. It never takes the focus and lets clicks pass through to the window.
#pragma once

#include "platform/control.h"

namespace platform {

class TLabel final : public TControl {
 public:
  using TControl::TControl;

  const UnicodeString& Text() const { return text_; }
  void SetText(UnicodeString text) {
    if (text == text_) return;
    text_ = std::move(text);
    NotifyView();
  }
  bool CanFocus() const override { return false; }

 private:
  UnicodeString text_;
};

}  // namespace platform
