// Draws a TRadioButton. A click asks the model, whose group decides what is checked and in which
// order the change events fire; the widget only shows the result.
#pragma once

#include <QRadioButton>

#include "platform/qt/qt_control_view.h"
#include "platform/radio_button.h"

namespace platform::qt {

class QtRadioButton final : public QtControlView<QRadioButton, TRadioButton> {
  Q_OBJECT

 public:
  // `form` and `model` are borrowed and must outlive the widget.
  QtRadioButton(TForm& form, TRadioButton& model, QWidget* parent);

 protected:
  // Called by QAbstractButton for a click (mouse or accessibility action) in place of toggling.
  void nextCheckState() override { model_.UserClick(); }
  // The whole control takes clicks, not only the mark and the text (QRadioButton's own test).
  bool hitButton(const QPoint& pos) const override;

 private:
  void Refresh() override;
};

}  // namespace platform::qt
