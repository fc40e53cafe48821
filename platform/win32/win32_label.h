// A label as an owner-drawn static control: the text wraps at word breaks and is centred
// vertically, which no plain static style does at once. It never takes the focus, and clicks
// pass through it to the window.
#pragma once

#include "platform/label.h"
#include "platform/win32/win32_control_view_of.h"

namespace platform::win32 {

class Win32Label final : public ControlViewOf<TLabel> {
 public:
  using ControlViewOf::ControlViewOf;

  void Refresh() override;
  bool OnDrawItem(const DRAWITEMSTRUCT& item) override;

 protected:
  const wchar_t* ClassName() const override { return L"STATIC"; }
  DWORD Style() const override { return SS_OWNERDRAW; }
};

}  // namespace platform::win32
