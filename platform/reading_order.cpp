/*
 * Splits the form's controls in two: those that cannot take focus are sorted by position, and the
 * Tab-order list follows unchanged.
 */
#include "platform/reading_order.h"

#include <algorithm>

#include "platform/form.h"

namespace platform {

void SortInReadingOrder(std::vector<TControl*>& controls) {
  std::stable_sort(controls.begin(), controls.end(), [](const TControl* a, const TControl* b) {
    const TBounds& p = a->Bounds();
    const TBounds& q = b->Bounds();
    return p.Y != q.Y ? p.Y < q.Y : p.X < q.X;
  });
}

std::vector<TControl*> AccessibleOrder(const TForm& form) {
  std::vector<TControl*> order;
  for (const auto& component : form.Components()) {
    // Components that are not controls, such as timers, give null here and are skipped.
    auto* control = dynamic_cast<TControl*>(component.get());
    if (control && !control->CanFocus()) order.push_back(control);
  }
  SortInReadingOrder(order);
  const auto focusable = form.TabOrderControls();
  order.insert(order.end(), focusable.begin(), focusable.end());
  return order;
}

}  // namespace platform
