#include "platform/qt/qt_check_box.h"

#include "platform/qt/qt_control_geometry.h"
#include "platform/qt/qt_text_settings.h"

namespace platform {

QtCheckBox::QtCheckBox(TCheckBox& model, QWidget* parent) : QCheckBox(parent), model_(model) {
  setObjectName(QString::fromStdString(model.Name()));
  setFocusPolicy(Qt::StrongFocus);
  ApplyTextSettings(*this, model.TextSettings());
  model_.SetViewHook([this] { Sync(); });
  Sync();
}

QtCheckBox::~QtCheckBox() {
  model_.SetViewHook({});
}

void QtCheckBox::Sync() {
  setText(ToQString(model_.Text()));
  setGeometry(ControlGeometryFittingText(model_, *this, QStyle::PM_IndicatorWidth,
                                         QStyle::PM_CheckBoxLabelSpacing));
  setChecked(model_.IsChecked());
}

}  // namespace platform
