#include "platform/qt/qt_check_box.h"

#include "platform/qt/qt_control_geometry.h"
#include "platform/qt/qt_text_settings.h"

namespace platform {

QtCheckBox::QtCheckBox(const TForm& form, TCheckBox& model, QWidget* parent)
    : QCheckBox(parent), form_(form), model_(model) {
  setObjectName(QString::fromStdString(model.Name()));
  setFocusPolicy(Qt::StrongFocus);
  ApplyTextSettings(*this, model.TextSettings());
  model_.SetViewHook([this] { Sync(); });
  Sync();
}

QtCheckBox::~QtCheckBox() {
  model_.SetViewHook({});
}

bool QtCheckBox::hitButton(const QPoint& pos) const {
  return HitsControl(*this, form_, model_, pos);
}

void QtCheckBox::Sync() {
  setText(ToQString(model_.Text()));
  MeasureMarkedText(*this, QStyle::PM_IndicatorWidth, QStyle::PM_CheckBoxLabelSpacing, model_);
  setGeometry(WidgetRect(form_, model_));
  setChecked(model_.IsChecked());
}

}  // namespace platform
