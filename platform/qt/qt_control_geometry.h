// Between the models' geometry and the widgets: where a control's widget goes (its rectangle
// from the model, in logical units that Qt then scales to the screen), and what the style draws
// of a marked text, which the model needs to know how far the control widens.
#pragma once

#include <QAbstractButton>
#include <QRect>
#include <QStyle>

#include "platform/form.h"
#include "platform/text_control.h"

namespace platform::qt {

QRect ToQRect(const TBounds& bounds);
// The widget's geometry in the window: the control's rectangle (ControlRect).
QRect WidgetRect(const TForm& form, const TControl& control);
// Tells the model the room the style gives the mark (`indicator`, then `spacing`) and the text of
// `button` in its font.
void MeasureMarkedText(const QAbstractButton& button, QStyle::PixelMetric indicator,
                       QStyle::PixelMetric spacing, TTextControl& model);
// Whether a press at `pos` (the widget's own coordinates) lands on `model`, as the form's hit
// test says: the whole control rectangle.
bool HitsControl(const QWidget& widget, const TForm& form, const TControl& model, QPoint pos);

}  // namespace platform::qt
