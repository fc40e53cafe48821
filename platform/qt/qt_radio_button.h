// Draws a TRadioButton. A click asks the model, whose group decides what is checked and in which
// order the change events fire; the widget only shows the result.
#pragma once

#include <QRadioButton>

#include "platform/radio_button.h"

namespace platform {

class QtRadioButton final : public QRadioButton {
  Q_OBJECT

 public:
  // `model` is borrowed and must outlive the widget.
  QtRadioButton(TRadioButton& model, QWidget* parent);
  ~QtRadioButton() override;

 protected:
  // Called by QAbstractButton for a click (mouse or accessibility action) in place of toggling.
  void nextCheckState() override { model_.UserClick(); }

 private:
  void Sync();

  TRadioButton& model_;  // borrowed
};

}  // namespace platform
