// The native window of a TForm: the caption, the client area, one widget per control at its
// place, and the routing of input. Keys, mouse presses and focus go through the form model, so
// Tab follows the form's focus order, every key acts as the model says and a press focuses only
// where the model says; the widgets only show the models.
// The window must be destroyed before its form.
#pragma once

#include <QHash>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <Qt>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/form.h"

namespace platform::qt {

class QtAnnouncer;

class QtFormWindow final : public QWidget {
  Q_OBJECT

 public:
  // `form` is borrowed and must outlive the window.
  explicit QtFormWindow(TForm& form, QWidget* parent = nullptr);
  ~QtFormWindow() override;

  TForm& Form() const { return form_; }
  // The widgets in the order assistive technology lists them (reading_order.h), the announcer
  // last.
  std::vector<QWidget*> AccessibleChildren() const;
  // Has the screen reader say `message`; the window and the focus stay as they are.
  void Announce(const QString& message);
  // Whether the user has turned on high contrast, as the system reports it (off until told,
  // qt_system_contrast.h); every text then takes the system's colours (text_color.h).
  bool HighContrast() const { return high_contrast_; }
  void SetHighContrast(bool on);
  // The colour of the texts whose colour the style supplies: the program's style data's
  // (StyleTextColor) unless another is set; empty leaves them the desktop's palette.
  void SetStyleTextColor(std::optional<std::uint32_t> argb);

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  bool focusNextPrevChild(bool next) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void CreateWidgets();
  void Refresh();
  void ApplyTextColors();
  bool RouteKey(const QKeyEvent& key);
  // Hands a press on `control` (delivered to `widget`) to the form; true when the widget must
  // not see it.
  bool RoutePress(TControl& control, const QWidget& widget, const QMouseEvent& press);
  // Sends a mouse event with a fractional position on at the unit the model maps it to; false
  // when its position is already a whole unit.
  bool RedeliverAtUnit(QWindow& window, const QMouseEvent& e);

  TForm& form_;                               // borrowed
  QHash<const TControl*, QWidget*> widgets_;  // the widgets are this window's children
  // Each widget's control; a scrolling widget's viewport, which takes its mouse input, too.
  QHash<const QObject*, TControl*> controls_;
  // The buttons whose press the form ignored: their release goes to no widget either.
  Qt::MouseButtons ignored_presses_;
  QtAnnouncer* announcer_ = nullptr;  // a child of this window
  QStyle* click_area_style_;          // owned as a child of this window
  bool high_contrast_ = false;
  std::optional<std::uint32_t> style_text_color_;
};

}  // namespace platform::qt
