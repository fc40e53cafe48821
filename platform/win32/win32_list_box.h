// The list as an owner-drawn list box. The model may be stretched (ScaleX/ScaleY): the frame,
// the item height and the text are drawn stretched, and clicks are hit-tested by the model,
// so a click lands on the item drawn under it. The native control never changes the selection
// by itself: clicks and keys go to the model, and the view shows the model's ItemIndex.
#pragma once

#include "platform/list_box.h"
#include "platform/win32/win32_control_view.h"

namespace platform::win32 {

class Win32ListBox final : public ControlView {
 public:
  Win32ListBox(FormWindow& form, TListBox& model) : ControlView(form, model), list_(model) {}

  void Layout(FontCache& fonts) override;
  void Refresh() override;
  void OnCommand(UINT code) override;
  bool OnDrawItem(const DRAWITEMSTRUCT& item) override;
  bool OnMeasureItem(MEASUREITEMSTRUCT& item) override;
  void PaintUnder(HDC dc) override;

 protected:
  const wchar_t* ClassName() const override { return L"LISTBOX"; }
  DWORD Style() const override {
    return LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_TABSTOP;
  }
  // Inside the frame, which the form paints around it.
  RECT NativeRect(UINT dpi) const override;
  HFONT FontFor(FontCache& fonts) const override;
  LRESULT ControlProc(UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  int ItemHeightPixels(UINT dpi) const;
  void ClickAt(LPARAM client_point);

  TListBox& list_;  // borrowed: the same object as Model()
};

}  // namespace platform::win32
