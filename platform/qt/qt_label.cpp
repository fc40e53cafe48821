#include "platform/qt/qt_label.h"

#include "platform/qt/qt_control_geometry.h"
#include "platform/qt/qt_text_settings.h"

namespace platform {

QtLabel::QtLabel(const TForm& form, TLabel& model, QWidget* parent)
    : QLabel(parent), form_(form), model_(model) {
  setObjectName(QString::fromStdString(model.Name()));
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents, model.LetsClicksThrough());
  setTextFormat(Qt::PlainText);
  const TTextSettings& settings = model.TextSettings();
  ApplyTextSettings(*this, settings);
  setAlignment(ToQtAlignment(settings));
  setWordWrap(settings.WordWrap);
  model_.SetViewHook([this] { Sync(); });
  Sync();
}

QtLabel::~QtLabel() {
  model_.SetViewHook({});
}

void QtLabel::Sync() {
  setGeometry(WidgetRect(form_, model_));
  setText(ToQString(model_.Text()));
}

}  // namespace platform
