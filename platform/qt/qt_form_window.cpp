#include "platform/qt/qt_form_window.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include "platform/button.h"
#include "platform/check_box.h"
#include "platform/label.h"
#include "platform/list_box.h"
#include "platform/qt/qt_accessibility.h"
#include "platform/qt/qt_announcer.h"
#include "platform/qt/qt_button.h"
#include "platform/qt/qt_check_box.h"
#include "platform/qt/qt_keys.h"
#include "platform/qt/qt_label.h"
#include "platform/qt/qt_list_box.h"
#include "platform/qt/qt_radio_button.h"
#include "platform/qt/qt_text_settings.h"
#include "platform/reading_order.h"

namespace platform {

QtFormWindow::QtFormWindow(TForm& form, QWidget* parent) : QWidget(parent), form_(form) {
  InstallQtAccessibility();
  setObjectName(QString::fromStdString(form.Name()));
  // The client area; the window system adds the frame and picks the place. The controls are
  // placed absolutely and stay anchored top-left whatever size the user gives the window.
  resize(form.ClientWidth(), form.ClientHeight());
  setFont(StyleFont());
  CreateWidgets();
  announcer_ = new QtAnnouncer(this);
  form_.SetViewHook([this] { Sync(); });
  Sync();
}

// The child widgets go afterwards, in ~QWidget, when this window no longer filters their events;
// each of them unhooks itself from its model.
QtFormWindow::~QtFormWindow() {
  form_.SetViewHook({});
}

void QtFormWindow::CreateWidgets() {
  // In creation order, so later controls lie on top, as in the model's hit test.
  for (const auto& component : form_.Components()) {
    auto* control = dynamic_cast<TControl*>(component.get());
    if (!control) continue;
    QWidget* widget = nullptr;
    if (auto* label = dynamic_cast<TLabel*>(control)) {
      widget = new QtLabel(*label, this);
    } else if (auto* button = dynamic_cast<TButton*>(control)) {
      widget = new QtButton(*button, this);
    } else if (auto* radio = dynamic_cast<TRadioButton*>(control)) {
      widget = new QtRadioButton(*radio, this);
    } else if (auto* check = dynamic_cast<TCheckBox*>(control)) {
      widget = new QtCheckBox(*check, this);
    } else if (auto* list = dynamic_cast<TListBox*>(control)) {
      widget = new QtListBox(*list, this);
    }
    if (!widget) continue;
    if (!control->AccessibleName().empty()) {
      widget->setAccessibleName(ToQString(control->AccessibleName()));
    }
    widgets_.insert(control, widget);
    controls_.insert(widget, control);
    widget->installEventFilter(this);
  }
  // Qt's own focus chain agrees with the form's, for whatever moves the focus without us
  // (the first focus when the window is activated, assistive technology).
  QWidget* previous = nullptr;
  for (TControl* control : form_.TabOrderControls()) {
    QWidget* widget = widgets_.value(control);
    if (!widget) continue;
    if (previous) QWidget::setTabOrder(previous, widget);
    previous = widget;
  }
}

std::vector<QWidget*> QtFormWindow::AccessibleChildren() const {
  std::vector<QWidget*> children;
  for (const TControl* control : AccessibleOrder(form_)) {
    if (QWidget* widget = widgets_.value(control)) children.push_back(widget);
  }
  if (announcer_) children.push_back(announcer_);
  return children;
}

void QtFormWindow::Announce(const QString& message) {
  if (announcer_) announcer_->Announce(message);
}

void QtFormWindow::Sync() {
  setWindowTitle(ToQString(form_.Caption()));
  if (QWidget* widget = widgets_.value(form_.FocusedControl())) {
    if (focusWidget() != widget || !widget->hasFocus()) widget->setFocus(Qt::TabFocusReason);
  }
}

bool QtFormWindow::RouteKey(const QKeyEvent& key) {
  const Key model_key = ToModelKey(key);
  const Modifiers mods = ToModelModifiers(key);
  // Alt and Meta combinations belong to the window system.
  if (model_key == Key::Other || (mods & (kAlt | kMeta)) != 0) return false;
  // The model decides what the key does; Qt's own handling of these keys (arrow keys moving
  // the focus, a list changing its selection, Enter ignored by push buttons) would bypass it,
  // so the key is taken whether or not the model used it.
  form_.UserKey(model_key, mods);
  return true;
}

bool QtFormWindow::eventFilter(QObject* watched, QEvent* e) {
  if (TControl* control = controls_.value(watched)) {
    switch (e->type()) {
      case QEvent::KeyPress:
        return RouteKey(*static_cast<QKeyEvent*>(e));
      case QEvent::FocusIn:
        // A click or the window's activation moved the focus: the model follows.
        if (form_.FocusedControl() != control) form_.SetFocusedControl(control);
        break;
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, e);
}

bool QtFormWindow::event(QEvent* e) {
  // Keys for the window itself (no control has the focus), before QWidget turns Tab into a
  // focus move of its own.
  if (e->type() == QEvent::KeyPress && RouteKey(*static_cast<QKeyEvent*>(e))) return true;
  return QWidget::event(e);
}

bool QtFormWindow::focusNextPrevChild(bool next) {
  form_.FocusNext(!next);
  return true;
}

void QtFormWindow::closeEvent(QCloseEvent* e) {
  // The close box, Alt+F4 and the window manager's close all end up here; nothing refuses.
  form_.Close();
  e->accept();
}

}  // namespace platform
