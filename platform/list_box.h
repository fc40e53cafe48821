// A one-column list holding a single selection. Clicks and the arrow keys move it (Left and
// Right act as Up and Down, there being one column), but nothing the user does can leave the
// list with no selection: clicking the selected item, or below the last item, is ignored.
// OnChange is raised exactly once per actual move of the selection.
#pragma once

#include <vector>

#include "platform/control.h"
#include "platform/device_scale.h"

namespace platform {

class TListBox final : public TControl {
 public:
  using TControl::TControl;

  void Accept(ControlVisitor& visitor) override { visitor.Visit(*this); }

  const std::vector<UnicodeString>& Items() const { return items_; }
  void SetItems(std::vector<UnicodeString> items);

  int ItemIndex() const { return item_index_; }
  // Values outside -1 .. Count-1 are ignored; -1 is possible only from code.
  void SetItemIndex(int index);

  // Geometry in unscaled logical units: item height and the frame around the items.
  double ItemHeight() const { return item_height_; }
  void SetItemHeight(double h) { item_height_ = h > 0 ? h : item_height_; }
  double FrameInset() const { return frame_inset_; }
  void SetFrameInset(double inset) { frame_inset_ = inset >= 0 ? inset : frame_inset_; }
  bool DisableFocusEffect() const { return disable_focus_effect_; }
  void SetDisableFocusEffect(bool d) { disable_focus_effect_ = d; }

  // Geometry in the form's client area, scaled like the control: the whole list with its frame
  // is ScaledBounds(); inside the frame lies the viewing area, and in it the items, one under
  // the other from its top. An item's row may run past the viewing area, which clips it.
  TBounds InnerRect() const;
  TBounds ItemRect(int index) const;
  // The item under a point of the client area; -1 for the frame, empty space or outside.
  int ItemAtPoint(double x, double y) const;
  // Items that fit in the viewing area at once.
  int VisibleItemCount() const;

  TNotifyEvent OnChange;

  // A click at a point of the client area, in logical units or as a device pixel.
  void UserClickAt(double x, double y) { UserSelect(ItemAtPoint(x, y)); }
  void UserClickAtPixel(TDevicePoint pixel, const DeviceScale& scale) {
    const TDevicePoint at = scale.UnitPointAt(pixel);
    UserClickAt(at.X, at.Y);
  }
  void UserPressAt(double x, double y) override { UserClickAt(x, y); }
  // The user picks item `index`; anything but another existing item is ignored.
  void UserSelect(int index);
  bool UserKey(Key key, Modifiers mods) override;

 private:
  std::vector<UnicodeString> items_;
  int item_index_ = -1;
  double item_height_ = 19;
  double frame_inset_ = 2;
  bool disable_focus_effect_ = false;
};

}  // namespace platform
