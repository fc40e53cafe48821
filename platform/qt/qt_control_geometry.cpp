#include "platform/qt/qt_control_geometry.h"

namespace platform {

QRect ControlGeometry(const TControl& control) {
  const TBounds b = control.ScaledBounds();
  return {qRound(b.X), qRound(b.Y), qRound(b.Width), qRound(b.Height)};
}

QRect ControlGeometryFittingText(const TControl& control, const QWidget& widget,
                                 QStyle::PixelMetric indicator, QStyle::PixelMetric spacing) {
  QRect geometry = ControlGeometry(control);
  const QStyle* style = widget.style();
  // What the style draws: the mark, the spacing, then the text, with one pixel to spare for
  // fractional glyph advances. (The size hint adds a few pixels of padding on top, which would
  // run into the neighbouring control.)
  const int needed = style->pixelMetric(indicator, nullptr, &widget) +
                     style->pixelMetric(spacing, nullptr, &widget) +
                     widget.fontMetrics().horizontalAdvance(widget.property("text").toString()) + 1;
  geometry.setWidth(qMax(geometry.width(), needed));
  return geometry;
}

}  // namespace platform
