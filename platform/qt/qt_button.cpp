#include "platform/qt/qt_button.h"

#include "platform/qt/qt_control_geometry.h"
#include "platform/qt/qt_text_settings.h"

namespace platform::qt {

QtButton::QtButton(TForm& form, TButton& model, QWidget* parent)
    : QtControlView(form, model, parent) {
  setAutoDefault(false);
  setFont(ControlFont(model.TextSettings()));
  // QPushButton centres its text and never elides it, as the buttons require.
  connect(this, &QPushButton::clicked, this, [this] { model_.UserClick(); });
  Show();
}

void QtButton::Refresh() {
  setGeometry(WidgetRect(form_, model_));
  setText(ToQString(model_.Text()));
}

}  // namespace platform::qt
