// Draws a TRadioButton. A click asks the model, whose group decides what is checked and in which
// order the change events fire; the widget only shows the result.
#pragma once

#include <QRadioButton>

#include "platform/form.h"
#include "platform/radio_button.h"

namespace platform {

class QtRadioButton final : public QRadioButton {
  Q_OBJECT

 public:
  // `form` and `model` are borrowed and must outlive the widget.
  QtRadioButton(const TForm& form, TRadioButton& model, QWidget* parent);
  ~QtRadioButton() override;

 protected:
  // Called by QAbstractButton for a click (mouse or accessibility action) in place of toggling.
  void nextCheckState() override { model_.UserClick(); }
  // The whole control takes clicks, not only the mark and the text (QRadioButton's own test).
  bool hitButton(const QPoint& pos) const override;

 private:
  void Sync();

  const TForm& form_;    // borrowed
  TRadioButton& model_;  // borrowed
};

}  // namespace platform
