// Draws a TLabel. It never takes the focus, and lets mouse clicks through as its model says.
#pragma once

#include <QLabel>

#include "platform/form.h"
#include "platform/label.h"

namespace platform {

class QtLabel final : public QLabel {
  Q_OBJECT

 public:
  // `form` and `model` are borrowed and must outlive the widget.
  QtLabel(const TForm& form, TLabel& model, QWidget* parent);
  ~QtLabel() override;

 private:
  void Sync();

  const TForm& form_;  // borrowed
  TLabel& model_;      // borrowed
};

}  // namespace platform
