// Draws a TCheckBox; a click asks the model to toggle and the widget shows the model's state.
#pragma once

#include <QCheckBox>

#include "platform/check_box.h"
#include "platform/form.h"

namespace platform {

class QtCheckBox final : public QCheckBox {
  Q_OBJECT

 public:
  // `form` and `model` are borrowed and must outlive the widget.
  QtCheckBox(const TForm& form, TCheckBox& model, QWidget* parent);
  ~QtCheckBox() override;

 protected:
  // Called by QAbstractButton for a click (mouse or accessibility action) in place of toggling.
  void nextCheckState() override { model_.UserClick(); }
  // The whole control takes clicks, not only the mark and the text (QCheckBox's own test).
  bool hitButton(const QPoint& pos) const override;

 private:
  void Sync();

  const TForm& form_;  // borrowed
  TCheckBox& model_;   // borrowed
};

}  // namespace platform
