// A line of text. It never takes the focus and lets clicks pass through to the window.
#pragma once

#include "platform/text_control.h"

namespace platform {

class TLabel final : public TTextControl {
 public:
  using TTextControl::TTextControl;

  bool CanFocus() const override { return false; }
};

}  // namespace platform
