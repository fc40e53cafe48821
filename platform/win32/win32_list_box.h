// The list as an owner-drawn list box whose window is the whole control. The model may be
// stretched (ScaleX/ScaleY): the frame, drawn in the window's own non-client area, the items and
// their text are drawn stretched, at the places the model gives, and clicks are hit-tested by the
// model, so a click lands on the item drawn under it. The native control never changes the
// selection by itself: clicks and keys go to the model, and the view shows the model's ItemIndex.
#pragma once

#include "platform/list_box.h"
#include "platform/win32/win32_control_view_of.h"

namespace platform::win32 {

class Win32ListBox final : public ControlViewOf<TListBox> {
 public:
  using ControlViewOf::ControlViewOf;

  void Layout(FontCache& fonts) override;
  void Refresh() override;
  void OnCommand(UINT code) override;
  bool OnDrawItem(const DRAWITEMSTRUCT& item) override;
  bool OnMeasureItem(MEASUREITEMSTRUCT& item) override;

 protected:
  const wchar_t* ClassName() const override { return L"LISTBOX"; }
  // Each item is as high as the model's item rectangle is in pixels, which may differ by one
  // from item to item at a fractional scale.
  DWORD Style() const override {
    return LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
  }
  HFONT FontFor(FontCache& fonts) const override;
  bool HasOwnFrame() const override { return true; }
  bool FollowsPresses() const override { return false; }
  LRESULT ControlProc(UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  DeviceScale Scale() const;
  int ItemHeightPixels(int index) const;
  // The frame's width on each side, in pixels: from the window's edge to the inner area.
  RECT FrameInsets() const;
  void ShrinkToInnerArea(RECT& window_rect) const;
  void PaintFrame();
};

}  // namespace platform::win32
