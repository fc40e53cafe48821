#include "platform/qt/qt_check_box.h"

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
  const TBounds b = model_.ScaledBounds();
  setGeometry(qRound(b.X), qRound(b.Y), qRound(b.Width), qRound(b.Height));
  setText(ToQString(model_.Text()));
  setChecked(model_.IsChecked());
}

}  // namespace platform
