// Draws a TLabel. It never takes the focus, and lets mouse clicks through as its model says.
#pragma once

#include <QLabel>

#include "platform/label.h"
#include "platform/qt/qt_control_view.h"

namespace platform::qt {

class QtLabel final : public QtControlView<QLabel, TLabel> {
  Q_OBJECT

 public:
  // `form` and `model` are borrowed and must outlive the widget.
  QtLabel(TForm& form, TLabel& model, QWidget* parent);

 private:
  void Refresh() override;
};

}  // namespace platform::qt
