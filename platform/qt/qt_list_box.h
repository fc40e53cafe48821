// Draws a TListBox, stretched by its scale about its top-left corner: frame, items and their
// texts alike. Qt's own selection handling is bypassed: clicks go to the model's hit test and
// the widget only shows the model's selected item, so the user can never clear it.
#pragma once

#include <QListWidget>

#include "platform/list_box.h"
#include "platform/qt/qt_control_view.h"

namespace platform::qt {

class QtListBox final : public QtControlView<QListWidget, TListBox> {
  Q_OBJECT

 public:
  // `form` and `model` are borrowed and must outlive the widget.
  QtListBox(TForm& form, TListBox& model, QWidget* parent);

 protected:
  bool event(QEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;

 private:
  void Refresh() override;
  void PaintFrame();
  void ReportFocusedItem();
};

}  // namespace platform::qt
