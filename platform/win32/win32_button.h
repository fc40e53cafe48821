// A push button. Clicks come from the native button; Enter and Space reach the model through
// the form's key routing.
#pragma once

#include "platform/button.h"
#include "platform/win32/win32_control_view.h"

namespace platform::win32 {

class Win32Button final : public ControlView {
 public:
  Win32Button(FormWindow& form, TButton& model) : ControlView(form, model), button_(model) {}

  void Refresh() override;
  void OnCommand(UINT code) override;

 protected:
  const wchar_t* ClassName() const override { return L"BUTTON"; }
  DWORD Style() const override { return BS_PUSHBUTTON; }

 private:
  TButton& button_;  // borrowed: the same object as Model()
};

}  // namespace platform::win32
