// A check box. It does not tick itself (BS_CHECKBOX): a click goes to the model, which toggles
// and fires OnChange.
#pragma once

#include "platform/check_box.h"
#include "platform/win32/win32_marked_button.h"

namespace platform::win32 {

class Win32CheckBox final : public MarkedButtonView<TCheckBox, ButtonMark::kCheck> {
 public:
  using MarkedButtonView::MarkedButtonView;

  void OnCommand(UINT code) override;

 protected:
  DWORD Style() const override { return BS_CHECKBOX; }
};

}  // namespace platform::win32
