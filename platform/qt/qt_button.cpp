#include "platform/qt/qt_button.h"

#include "platform/qt/qt_control_geometry.h"
#include "platform/qt/qt_text_settings.h"

namespace platform {

QtButton::QtButton(TButton& model, QWidget* parent) : QPushButton(parent), model_(model) {
  setObjectName(QString::fromStdString(model.Name()));
  setFocusPolicy(Qt::StrongFocus);
  setAutoDefault(false);
  ApplyTextSettings(*this, model.TextSettings());
  // QPushButton centres its text and never elides it, as the buttons require.
  connect(this, &QPushButton::clicked, this, [this] { model_.UserClick(); });
  model_.SetViewHook([this] { Sync(); });
  Sync();
}

QtButton::~QtButton() {
  model_.SetViewHook({});
}

void QtButton::Sync() {
  setGeometry(ControlGeometry(model_));
  setText(ToQString(model_.Text()));
}

}  // namespace platform
