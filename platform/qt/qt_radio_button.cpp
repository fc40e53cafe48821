#include "platform/qt/qt_radio_button.h"

#include "platform/qt/qt_control_geometry.h"
#include "platform/qt/qt_text_settings.h"

namespace platform::qt {

QtRadioButton::QtRadioButton(TForm& form, TRadioButton& model, QWidget* parent)
    : QtControlView(form, model, parent) {
  setFont(ControlFont(model.TextSettings()));
  Show();
}

bool QtRadioButton::hitButton(const QPoint& pos) const {
  return HitsControl(*this, form_, model_, pos);
}

void QtRadioButton::Refresh() {
  setText(ToQString(model_.Text()));
  MeasureMarkedText(*this, QStyle::PM_ExclusiveIndicatorWidth, QStyle::PM_RadioButtonLabelSpacing,
                    model_);
  setGeometry(WidgetRect(form_, model_));
  // The model's group decides what is checked; Qt's own exclusivity (which would refuse to
  // uncheck the checked button and spans every radio button of the window) stays out of it
  // while the state is copied. The button stays auto-exclusive otherwise, so that assistive
  // technology sees a radio button. No signal of this widget reaches the model: no feedback.
  setAutoExclusive(false);
  setChecked(model_.IsChecked());
  setAutoExclusive(true);
}

}  // namespace platform::qt
