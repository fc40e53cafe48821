/*
 * Works out where a control lies on screen: its scaled layout box, widened to the right when a
 * measured text needs more room. The limit comes from the other controls' layout boxes, not their
 * widened ones, so no control's width depends on how far another has widened.
 */
#include "platform/control_geometry.h"

#include <algorithm>
#include <cmath>

#include "platform/form.h"
#include "platform/text_control.h"

namespace platform {

double WidthForText(double x, double width, double needed, double limit) {
  const double wanted = std::ceil(needed);
  if (!(wanted > width)) return width;  // also for a NaN measure
  // With x 10, width 50, needed 61.2 and limit 65, wanted is 62 but only 55 units fit, so the
  // width is 55.
  return std::max(width, std::min(wanted, limit - x));
}

double WideningLimit(const TForm& form, const TControl& control) {
  const TBounds own = control.ScaledBounds();
  double limit = form.ClientWidth();
  for (const auto& component : form.Components()) {
    const auto* other = dynamic_cast<const TControl*>(component.get());
    if (!other || other == &control) continue;
    const TBounds b = other->ScaledBounds();
    const bool shares_rows = b.Y < own.Y + own.Height && own.Y < b.Y + b.Height;
    if (shares_rows && b.X >= own.X) limit = std::min(limit, b.X);
  }
  return limit;
}

TBounds ControlRect(const TForm& form, const TControl& control) {
  TBounds rect = control.ScaledBounds();
  const auto* text = dynamic_cast<const TTextControl*>(&control);
  if (!text || !text->WidensForText() || !text->MeasuredText()) return rect;
  const TTextExtent& m = *text->MeasuredText();
  rect.Width =
      WidthForText(rect.X, rect.Width, m.Lead + m.Text + kTextSpare, WideningLimit(form, control));
  return rect;
}

}  // namespace platform
