/*
 * Carries rectangles from the model to Qt, and text measurements and press positions from Qt to
 * the model.
 */
#include "platform/qt/qt_control_geometry.h"

#include <QFontMetricsF>

#include "platform/control_geometry.h"

namespace platform::qt {

// Position and size round separately: X 10.4 with width 20.4 gives 10 and 20.
QRect ToQRect(const TBounds& b) {
  return {qRound(b.X), qRound(b.Y), qRound(b.Width), qRound(b.Height)};
}

QRect WidgetRect(const TForm& form, const TControl& control) {
  return ToQRect(ControlRect(form, control));
}

void MeasureMarkedText(const QAbstractButton& button, QStyle::PixelMetric indicator,
                       QStyle::PixelMetric spacing, TTextControl& model) {
  const QStyle* style = button.style();
  const double lead = style->pixelMetric(indicator, nullptr, &button) +
                      style->pixelMetric(spacing, nullptr, &button);
  model.SetMeasuredText({lead, QFontMetricsF(button.font()).horizontalAdvance(button.text())});
}

bool HitsControl(const QWidget& widget, const TForm& form, const TControl& model, QPoint pos) {
  // The form tests points in window coordinates, which are the parent's for a direct child.
  const QPoint at = widget.mapToParent(pos);
  return form.ControlAtPoint(at.x(), at.y()) == &model;
}

}  // namespace platform::qt
