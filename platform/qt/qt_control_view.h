// What every widget that shows a control does with its model, written once (as ControlView does
// for Win32): it is named after the control, takes the focus as the model's CanFocus() says,
// shows the model again on every change (Refresh, with the accessible name the model gives),
// and unhooks itself from the model when it goes.
#pragma once

#include <QString>
#include <QWidget>

#include "platform/control.h"
#include "platform/form.h"
#include "platform/qt/qt_text_settings.h"

namespace platform::qt {

template <class Widget, class Model>
class QtControlView : public Widget {
 public:
  // `form` and `model` are borrowed and must outlive the widget. The most derived constructor
  // calls Show() once the widget is complete.
  QtControlView(TForm& form, Model& model, QWidget* parent)
      : Widget(parent), form_(form), model_(model) {
    this->setObjectName(QString::fromStdString(model.Name()));
    // Tab only: Qt would focus a widget on a press of any button. The form says which press
    // focuses (QtFormWindow routes every press to it) and the window then gives the focus.
    this->setFocusPolicy(model.CanFocus() ? Qt::TabFocus : Qt::NoFocus);
    model_.SetViewHook([this] { Show(); });
  }
  ~QtControlView() override { model_.SetViewHook({}); }
  QtControlView(const QtControlView&) = delete;
  QtControlView& operator=(const QtControlView&) = delete;

 protected:
  // Makes the widget show what the model holds.
  virtual void Refresh() = 0;
  void Show() {
    Refresh();
    // Empty: the control's own text names it.
    const QString name = ToQString(model_.AccessibleName());
    if (!name.isEmpty() && this->accessibleName() != name) this->setAccessibleName(name);
  }

  TForm& form_;   // borrowed
  Model& model_;  // borrowed
};

}  // namespace platform::qt
