// Draws a TCheckBox; a click asks the model to toggle and the widget shows the model's state.
#pragma once

#include <QCheckBox>

#include "platform/check_box.h"

namespace platform {

class QtCheckBox final : public QCheckBox {
  Q_OBJECT

 public:
  // `model` is borrowed and must outlive the widget.
  QtCheckBox(TCheckBox& model, QWidget* parent);
  ~QtCheckBox() override;

 protected:
  // Called by QAbstractButton for a click (mouse or accessibility action) in place of toggling.
  void nextCheckState() override { model_.UserClick(); }

 private:
  void Sync();

  TCheckBox& model_;  // borrowed
};

}  // namespace platform
