// A radio button. The native button does not check itself (BS_RADIOBUTTON): the model owns the
// group's state and the order of its change events, and the view only shows the result.
#pragma once

#include "platform/radio_button.h"
#include "platform/win32/win32_control_view.h"

namespace platform::win32 {

class Win32RadioButton final : public ControlView {
 public:
  Win32RadioButton(FormWindow& form, TRadioButton& model)
      : ControlView(form, model), radio_(model) {}

  void Refresh() override;
  void OnCommand(UINT code) override;

 protected:
  const wchar_t* ClassName() const override { return L"BUTTON"; }
  DWORD Style() const override { return BS_RADIOBUTTON; }
  void MeasureText(FontCache& fonts) override;

 private:
  TRadioButton& radio_;  // borrowed: the same object as Model()
};

}  // namespace platform::win32
