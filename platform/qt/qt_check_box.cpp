/*
 * Mirrors the model's text, size and checked state in a Qt check box.
 */
#include "platform/qt/qt_check_box.h"

#include "platform/qt/qt_control_geometry.h"
#include "platform/qt/qt_text_settings.h"

namespace platform::qt {

QtCheckBox::QtCheckBox(TForm& form, TCheckBox& model, QWidget* parent)
    : QtControlView(form, model, parent) {
  setFont(ControlFont(model.TextSettings()));
  Show();
}

bool QtCheckBox::hitButton(const QPoint& pos) const {
  return HitsControl(*this, form_, model_, pos);
}

void QtCheckBox::Refresh() {
  setText(ToQString(model_.Text()));
  // Measuring needs the text already set, and WidgetRect needs the measurement, so this order
  // keeps the widget as wide as its text.
  MeasureMarkedText(*this, QStyle::PM_IndicatorWidth, QStyle::PM_CheckBoxLabelSpacing, model_);
  setGeometry(WidgetRect(form_, model_));
  setChecked(model_.IsChecked());
}

}  // namespace platform::qt
