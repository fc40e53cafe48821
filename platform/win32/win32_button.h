// A push button. Clicks come from the native button; Enter and Space reach the model through
// the form's key routing. The view paints it (NM_CUSTOMDRAW), so its text takes the colour the
// models' rule gives, which a themed button would not.
#pragma once

#include "platform/button.h"
#include "platform/win32/win32_control_view_of.h"

namespace platform::win32 {

class Win32Button final : public ControlViewOf<TButton> {
 public:
  using ControlViewOf::ControlViewOf;

  void Refresh() override;
  void OnCommand(UINT code) override;
  std::optional<LRESULT> OnNotify(const NMHDR& header) override;

 protected:
  const wchar_t* ClassName() const override { return L"BUTTON"; }
  DWORD Style() const override { return BS_PUSHBUTTON; }
};

}  // namespace platform::win32
