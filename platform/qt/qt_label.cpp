/*
 * Copies a label model into a QLabel: font, alignment, wrapping and click-through once at
 * construction, place and text on each Refresh.
 */
#include "platform/qt/qt_label.h"

#include "platform/qt/qt_control_geometry.h"
#include "platform/qt/qt_text_settings.h"

namespace platform::qt {

QtLabel::QtLabel(TForm& form, TLabel& model, QWidget* parent) : QtControlView(form, model, parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents, model.LetsClicksThrough());
  // Otherwise QLabel guesses the format and may render a text as markup.
  setTextFormat(Qt::PlainText);
  const TTextSettings& settings = model.TextSettings();
  setFont(ControlFont(settings));
  setAlignment(ToQtAlignment(settings));
  setWordWrap(settings.WordWrap);
  Show();
}

void QtLabel::Refresh() {
  setGeometry(WidgetRect(form_, model_));
  setText(ToQString(model_.Text()));
}

}  // namespace platform::qt
