#include "platform/qt/qt_button.h"

#include "platform/qt/qt_control_geometry.h"
#include "platform/qt/qt_text_settings.h"

namespace platform {

QtButton::QtButton(const TForm& form, TButton& model, QWidget* parent)
    : QPushButton(parent), form_(form), model_(model) {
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
  setGeometry(WidgetRect(form_, model_));
  setText(ToQString(model_.Text()));
}

}  // namespace platform
