// A radio button. The native button does not check itself (BS_RADIOBUTTON): the model owns the
// group's state and the order of its change events, and the view only shows the result.
#pragma once

#include "platform/radio_button.h"
#include "platform/win32/win32_marked_button.h"

namespace platform::win32 {

class Win32RadioButton final : public MarkedButtonView<TRadioButton, ButtonMark::kRadio> {
 public:
  using MarkedButtonView::MarkedButtonView;

  void OnCommand(UINT code) override;

 protected:
  DWORD Style() const override { return BS_RADIOBUTTON; }
};

}  // namespace platform::win32
