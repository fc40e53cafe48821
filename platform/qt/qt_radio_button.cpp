#include "platform/qt/qt_radio_button.h"

#include "platform/qt/qt_text_settings.h"

namespace platform {

QtRadioButton::QtRadioButton(TRadioButton& model, QWidget* parent)
    : QRadioButton(parent), model_(model) {
  setObjectName(QString::fromStdString(model.Name()));
  setFocusPolicy(Qt::StrongFocus);
  setAutoExclusive(false);
  ApplyTextSettings(*this, model.TextSettings());
  model_.SetViewHook([this] { Sync(); });
  Sync();
}

QtRadioButton::~QtRadioButton() {
  model_.SetViewHook({});
}

void QtRadioButton::Sync() {
  const TBounds b = model_.ScaledBounds();
  setGeometry(qRound(b.X), qRound(b.Y), qRound(b.Width), qRound(b.Height));
  setText(ToQString(model_.Text()));
  // No signal of this widget is connected to the model, so this cannot feed back.
  setChecked(model_.IsChecked());
}

}  // namespace platform
