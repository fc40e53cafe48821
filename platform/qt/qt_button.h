// Draws a TButton and hands its clicks to the model. Enter and Space reach the model through the
// form's key routing (QPushButton alone would take Enter only in dialogs).
#pragma once

#include <QPushButton>

#include "platform/button.h"
#include "platform/qt/qt_control_view.h"

namespace platform::qt {

class QtButton final : public QtControlView<QPushButton, TButton> {
  Q_OBJECT

 public:
  // `form` and `model` are borrowed and must outlive the widget.
  QtButton(TForm& form, TButton& model, QWidget* parent);

 private:
  void Refresh() override;
};

}  // namespace platform::qt
