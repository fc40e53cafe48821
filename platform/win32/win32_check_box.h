// A check box. It does not tick itself (BS_CHECKBOX): a click goes to the model, which toggles
// and fires OnChange. Its text has a colour of its own, which a themed check box ignores when
// it draws itself, so the view paints the themed glyph and the coloured text in NM_CUSTOMDRAW.
#pragma once

#include "platform/check_box.h"
#include "platform/win32/win32_control_view.h"

namespace platform::win32 {

class Win32CheckBox final : public ControlView {
 public:
  Win32CheckBox(FormWindow& form, TCheckBox& model) : ControlView(form, model), check_(model) {}

  void Refresh() override;
  void OnCommand(UINT code) override;
  std::optional<LRESULT> OnNotify(const NMHDR& header) override;

 protected:
  const wchar_t* ClassName() const override { return L"BUTTON"; }
  DWORD Style() const override { return BS_CHECKBOX; }
  void MeasureText(FontCache& fonts) override;

 private:
  void Paint(HDC dc, const RECT& box) const;

  TCheckBox& check_;  // borrowed: the same object as Model()
};

}  // namespace platform::win32
