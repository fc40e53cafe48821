// Draws a TButton and hands its clicks to the model. Enter and Space reach the model through the
// form's key routing (QPushButton alone would take Enter only in dialogs).
#pragma once

#include <QPushButton>

#include "platform/button.h"

namespace platform {

class QtButton final : public QPushButton {
  Q_OBJECT

 public:
  // `model` is borrowed and must outlive the widget.
  QtButton(TButton& model, QWidget* parent);
  ~QtButton() override;

 private:
  void Sync();

  TButton& model_;  // borrowed
};

}  // namespace platform
