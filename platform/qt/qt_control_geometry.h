// Where a control's widget goes in the window's client area: its scaled bounds in logical units,
// which Qt then scales to the screen.
#pragma once

#include <QRect>
#include <QStyle>
#include <QWidget>

#include "platform/control.h"

namespace platform {

QRect ControlGeometry(const TControl& control);
// The same, widened to the right where a check mark or radio mark (`indicator`, the style's
// metric) and the text after it would not fit: a text that is never trimmed is shown whole. The
// click area widens with it, to where the child sees the text.
QRect ControlGeometryFittingText(const TControl& control, const QWidget& widget,
                                 QStyle::PixelMetric indicator, QStyle::PixelMetric spacing);

}  // namespace platform
