#include "platform/qt/qt_form_window.h"

#include <QAbstractScrollArea>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

#include "platform/button.h"
#include "platform/check_box.h"
#include "platform/control_visitor.h"
#include "platform/device_scale.h"
#include "platform/label.h"
#include "platform/list_box.h"
#include "platform/qt/qt_accessibility.h"
#include "platform/qt/qt_announcer.h"
#include "platform/qt/qt_button.h"
#include "platform/qt/qt_check_box.h"
#include "platform/qt/qt_click_area_style.h"
#include "platform/qt/qt_keys.h"
#include "platform/qt/qt_label.h"
#include "platform/qt/qt_list_box.h"
#include "platform/qt/qt_radio_button.h"
#include "platform/qt/qt_text_settings.h"
#include "platform/reading_order.h"

namespace platform::qt {

QtFormWindow::QtFormWindow(TForm& form, QWidget* parent)
    : QWidget(parent),
      form_(form),
      click_area_style_(new QtClickAreaStyle),
      style_text_color_(StyleTextColor()) {
  click_area_style_->setParent(this);
  InstallQtAccessibility();
  setObjectName(QString::fromStdString(form.Name()));
  // The client area; the window system adds the frame and picks the place. The controls are
  // placed absolutely and stay anchored top-left whatever size the user gives the window.
  resize(form.ClientWidth(), form.ClientHeight());
  setFont(StyleFont());
  CreateWidgets();
  announcer_ = new QtAnnouncer(this);
  form_.SetViewHook([this] { Refresh(); });
  Refresh();
}

// The child widgets go afterwards, in ~QWidget, when this window no longer filters their events;
// each of them unhooks itself from its model.
QtFormWindow::~QtFormWindow() {
  form_.SetViewHook({});
}

namespace {

// The widget of each kind of control, a child of the window.
class WidgetFactory final : public ControlVisitor {
 public:
  WidgetFactory(TForm& form, QWidget& window, QStyle& click_area_style)
      : form_(form), window_(window), click_area_style_(click_area_style) {}

  QWidget* Make(TControl& control) {
    made_ = nullptr;
    control.Accept(*this);
    return made_;
  }

  void Visit(TLabel& label) override { made_ = new QtLabel(form_, label, &window_); }
  void Visit(TButton& button) override { made_ = new QtButton(form_, button, &window_); }
  void Visit(TRadioButton& radio) override {
    made_ = new QtRadioButton(form_, radio, &window_);
    made_->setStyle(&click_area_style_);
  }
  void Visit(TCheckBox& check) override {
    made_ = new QtCheckBox(form_, check, &window_);
    made_->setStyle(&click_area_style_);
  }
  void Visit(TListBox& list) override { made_ = new QtListBox(form_, list, &window_); }

 private:
  TForm& form_;
  QWidget& window_;
  QStyle& click_area_style_;
  QWidget* made_ = nullptr;
};

}  // namespace

void QtFormWindow::CreateWidgets() {
  WidgetFactory factory(form_, *this, *click_area_style_);
  // In creation order, so later controls lie on top, as in the model's hit test.
  for (const auto& component : form_.Components()) {
    auto* control = dynamic_cast<TControl*>(component.get());
    if (!control) continue;  // the timer has no widget
    QWidget* widget = factory.Make(*control);
    widgets_.insert(control, widget);
    controls_.insert(widget, control);
    widget->installEventFilter(this);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) {
      controls_.insert(area->viewport(), control);
      area->viewport()->installEventFilter(this);
    }
  }
  ApplyTextColors();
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

void QtFormWindow::SetHighContrast(bool on) {
  if (on == high_contrast_) return;
  high_contrast_ = on;
  ApplyTextColors();
}

void QtFormWindow::SetStyleTextColor(std::optional<std::uint32_t> argb) {
  if (argb == style_text_color_) return;
  style_text_color_ = argb;
  ApplyTextColors();
}

void QtFormWindow::ApplyTextColors() {
  for (auto it = widgets_.cbegin(); it != widgets_.cend(); ++it) {
    ApplyTextColor(*it.value(), it.key()->TextSettings(), style_text_color_, high_contrast_);
  }
}

void QtFormWindow::Refresh() {
  setWindowTitle(ToQString(form_.Caption()));
  if (!form_.Active()) return;  // the focus is pushed when the window is activated
  if (QWidget* widget = widgets_.value(form_.FocusedControl())) {
    if (focusWidget() != widget || !widget->hasFocus()) widget->setFocus(Qt::TabFocusReason);
  }
}

bool QtFormWindow::RouteKey(const QKeyEvent& key) {
  // The form says who acts on the key, and Qt's own handling (arrow keys moving the focus among
  // buttons, the space bar pressing one whatever the modifiers, a list changing its selection)
  // never does. A key the form leaves to the window system (KeyRoute::kSystem) has been seen by
  // the window manager before it reached the program, so here it too acts on nothing.
  form_.UserKey(ToModelKey(key), ToModelModifiers(key));
  return true;
}

bool QtFormWindow::RoutePress(TControl& control, const QWidget& widget, const QMouseEvent& press) {
  // Qt gives no widget the focus on a click (their focus policy is Tab only): the form decides
  // whether the press focuses and acts, whatever the button, and the widget follows a press
  // only where the form says it is pressed (a button's click comes with the release).
  const QPoint at = widget.mapTo(this, press.position().toPoint());
  if (form_.UserPress(control, ToModelButton(press.button()), at.x(), at.y()) ==
      PressRoute::kPressed) {
    return false;
  }
  ignored_presses_ |= press.button();
  return true;
}

bool QtFormWindow::RedeliverAtUnit(QWindow& window, const QMouseEvent& e) {
  // Qt rounds a fractional position to the nearest unit before it picks the widget under it; at
  // scale 2 the last device row of a thing would land on the next one. The model maps the
  // device pixel to the unit drawn there, and the event goes on at that unit.
  const DeviceScale scale(window.devicePixelRatio());
  const QPointF at = e.position();
  const QPointF unit(scale.UnitAtPosition(at.x()), scale.UnitAtPosition(at.y()));
  if (unit == at) return false;
  QMouseEvent moved(e.type(), unit, unit, e.globalPosition() + (unit - at), e.button(), e.buttons(),
                    e.modifiers(), e.pointingDevice());
  moved.setTimestamp(e.timestamp());
  QCoreApplication::sendEvent(&window, &moved);
  return true;
}

bool QtFormWindow::eventFilter(QObject* watched, QEvent* e) {
  if (watched == windowHandle()) {
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
        return RedeliverAtUnit(*windowHandle(), *static_cast<QMouseEvent*>(e));
      default:
        return QWidget::eventFilter(watched, e);
    }
  }
  if (TControl* control = controls_.value(watched)) {
    switch (e->type()) {
      case QEvent::KeyPress:
        return RouteKey(*static_cast<QKeyEvent*>(e));
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        return RoutePress(*control, *static_cast<QWidget*>(watched), *static_cast<QMouseEvent*>(e));
      case QEvent::MouseButtonRelease: {
        const Qt::MouseButton button = static_cast<QMouseEvent*>(e)->button();
        if (!(ignored_presses_ & button)) break;
        ignored_presses_ &= ~button;
        return true;
      }
      case QEvent::FocusIn:
        // The window's activation or assistive technology moved the focus: the model follows.
        if (form_.FocusedControl() != control) form_.SetFocusedControl(control);
        break;
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, e);
}

bool QtFormWindow::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) form_.WindowActivated();
  if (e->type() == QEvent::WindowDeactivate) form_.WindowDeactivated();
  // Mouse input comes through the native window, where positions are still fractional.
  if (e->type() == QEvent::Show && windowHandle()) windowHandle()->installEventFilter(this);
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

}  // namespace platform::qt
