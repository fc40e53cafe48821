// Draws a TLabel. It never takes the focus and lets mouse clicks through to the window.
#pragma once

#include <QLabel>

#include "platform/label.h"

namespace platform {

class QtLabel final : public QLabel {
  Q_OBJECT

 public:
  // `model` is borrowed and must outlive the widget.
  QtLabel(TLabel& model, QWidget* parent);
  ~QtLabel() override;

 private:
  void Sync();

  TLabel& model_;  // borrowed
};

}  // namespace platform
