// Draws a TCheckBox; a click asks the model to toggle and the widget shows the model's state.
#pragma once

#include <QCheckBox>

#include "platform/check_box.h"
#include "platform/qt/qt_control_view.h"

namespace platform::qt {

class QtCheckBox final : public QtControlView<QCheckBox, TCheckBox> {
  Q_OBJECT

 public:
  // `form` and `model` are borrowed and must outlive the widget.
  QtCheckBox(TForm& form, TCheckBox& model, QWidget* parent);

 protected:
  // Called by QAbstractButton for a click (mouse or accessibility action) in place of toggling.
  void nextCheckState() override { model_.UserClick(); }
  // The whole control takes clicks, not only the mark and the text (QCheckBox's own test).
  bool hitButton(const QPoint& pos) const override;

 private:
  void Refresh() override;
};

}  // namespace platform::qt
