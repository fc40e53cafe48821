// Draws a TButton and hands its clicks to the model. Enter and Space reach the model through the
// form's key routing (QPushButton alone would take Enter only in dialogs).
#pragma once

#include <QPushButton>

#include "platform/button.h"
#include "platform/form.h"

namespace platform {

class QtButton final : public QPushButton {
  Q_OBJECT

 public:
  // `form` and `model` are borrowed and must outlive the widget.
  QtButton(const TForm& form, TButton& model, QWidget* parent);
  ~QtButton() override;

 private:
  void Sync();

  const TForm& form_;  // borrowed
  TButton& model_;     // borrowed
};

}  // namespace platform
