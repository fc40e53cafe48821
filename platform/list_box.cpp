/*
 * Keeps the list's selection and maps between rows and points. Clicks and keys both end in
 * UserSelect, which refuses -1, and then in SetItemIndex, which updates the view before raising
 * OnChange. Painting geometry and hit testing share InnerRect and the scaled item height, so a row
 * is hit where ItemRect places it.
 */
#include "platform/list_box.h"

#include <algorithm>
#include <cmath>

#include "platform/control_geometry.h"

namespace platform {

void TListBox::SetItems(std::vector<UnicodeString> items) {
  items_ = std::move(items);
  // A selection past the end of the new list is dropped without OnChange; one still in range keeps
  // its index, whatever item is now there.
  if (item_index_ >= static_cast<int>(items_.size())) item_index_ = -1;
  NotifyView();
}

void TListBox::SetItemIndex(int index) {
  if (index < -1 || index >= static_cast<int>(items_.size()) || index == item_index_) return;
  item_index_ = index;
  NotifyView();
  if (OnChange) OnChange(this);
}

TBounds TListBox::InnerRect() const {
  const TBounds b = ScaledBounds();
  const double inset_x = frame_inset_ * ScaleX();
  const double inset_y = frame_inset_ * ScaleY();
  return {b.X + inset_x, b.Y + inset_y, std::max(0.0, b.Width - 2 * inset_x),
          std::max(0.0, b.Height - 2 * inset_y)};
}

TBounds TListBox::ItemRect(int index) const {
  const TBounds inner = InnerRect();
  const double height = item_height_ * ScaleY();
  return {inner.X, inner.Y + index * height, inner.Width, height};
}

int TListBox::ItemAtPoint(double x, double y) const {
  if (!Contains(InnerRect(), x, y)) return -1;
  const double height = item_height_ * ScaleY();
  // Written as a negation so that NaN is refused along with zero, before the division.
  if (!(height > 0)) return -1;
  // With a scaled height of 19, a point 40 below the inner top gives floor(2.1), row 2.
  const double row = std::floor((y - InnerRect().Y) / height);
  if (row < 0 || row >= static_cast<double>(items_.size())) return -1;
  return static_cast<int>(row);
}

int TListBox::VisibleItemCount() const {
  // A height of 100 with an inset of 2 leaves 96, and 96 / 19 gives 5 whole rows.
  const double viewport = Bounds().Height - 2 * frame_inset_;
  return std::max(1, static_cast<int>(viewport / item_height_));
}

void TListBox::UserSelect(int index) {
  if (index < 0 || index >= static_cast<int>(items_.size())) return;
  SetItemIndex(index);
}

bool TListBox::UserKey(Key key, Modifiers mods) {
  // A navigation key selects with Shift or Ctrl as it does alone; the list holds one item
  // selected, so neither extends nor leaves the selection.
  if (items_.empty() || (mods & ~(kShift | kControl)) != 0) return false;
  const int last = static_cast<int>(items_.size()) - 1;
  const int page = VisibleItemCount();
  const int from = item_index_;
  int to = from;
  switch (key) {
    case Key::Up:
    case Key::Left:
      to = from < 0 ? 0 : from - 1;
      break;
    case Key::Down:
    case Key::Right:
      to = from + 1;
      break;
    case Key::Home:
      to = 0;
      break;
    case Key::End:
      to = last;
      break;
    case Key::PageUp:
      to = from < 0 ? 0 : from - (page - 1);
      break;
    case Key::PageDown:
      // Paging keeps one row in common: with a page of 5, item 7 leads to 11.
      to = from + (page - 1);
      break;
    default:
      return false;
  }
  // At either end the clamp yields the current index, which SetItemIndex ignores, yet the key
  // still counts as handled.
  UserSelect(std::clamp(to, 0, last));
  return true;
}

}  // namespace platform
