// The native window of a TForm: the caption, the client area, one widget per control at its
// place, and the routing of input. Keys and focus go through the form model, so Tab follows the
// form's focus order and every key acts as the model says; the widgets only show the models.
// The window must be destroyed before its form.
#pragma once

#include <QHash>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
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
  // Sends a mouse event with a fractional position on at the unit the model maps it to; false
  // when its position is already a whole unit.
  bool RedeliverAtUnit(QWindow& window, const QMouseEvent& e);

  TForm& form_;                               // borrowed
  QHash<const TControl*, QWidget*> widgets_;  // the widgets are this window's children
  QHash<const QObject*, TControl*> controls_;
  QtAnnouncer* announcer_ = nullptr;  // a child of this window
  QStyle* click_area_style_;          // owned as a child of this window
  bool high_contrast_ = false;
};

}  // namespace platform::qt
