// Form1 shown in a QtFormWindow, with the application on the headless backend: virtual time
// paces the drill, the layout comes from the program's Qt resources, and input comes through
// real Qt events on the widgets.
#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_form_window.h"
#include "platform/qt/qt_text_settings.h"
#include "platform/testing/headless_backend.h"
#include "ui/unit1.h"

class FormWindowFixture {
 public:
  // `adjust_form` changes the built form before its window is made, as a layout could have.
  explicit FormWindowFixture(const std::function<void()>& adjust_form = {})
      : backend_(platform::qt::ReadQtLayoutResource), app_(backend_) {
    app_.Initialize();
    app_.CreateForm(Form1);
    build_error_ = app_.BuildMainForm();
    // The program's own style, read as the Qt backend reads it before it makes the window.
    const platform::DesktopStyleResult style = platform::ReadStyleResource(
        platform::qt::kStyleResource,
        platform::qt::ReadQtStyleResource(platform::qt::kStyleResource));
    if (build_error_.empty() && !style.Style) build_error_ = style.Error;
    if (style.Style) platform::qt::UseProgramStyle(*style.Style);
    if (!build_error_.empty()) return;
    if (adjust_form) adjust_form();
    window_ = std::make_unique<platform::qt::QtFormWindow>(*Form1);
  }
  // The window goes before the form it shows.
  ~FormWindowFixture() { window_.reset(); }

  const std::string& BuildError() const { return build_error_; }
  platform::qt::QtFormWindow& Window() { return *window_; }
  platform::HeadlessBackend& Backend() { return backend_; }
  platform::FakeScheduler& EventScheduler() { return backend_.EventScheduler(); }

  template <class W = QWidget>
  W* Widget(const char* name) {
    return window_->findChild<W*>(QLatin1String(name));
  }
  // Shows the window and makes it the active one, as the user sees it.
  bool ShowActive() {
    window_->show();
    window_->activateWindow();
    return QTest::qWaitForWindowActive(window_.get());
  }
  // A click at a point of the client area, delivered to whatever widget lies there.
  void ClickAt(QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* target = window_->childAt(at);
    if (!target) target = window_.get();
    QTest::mouseClick(target, Qt::LeftButton, mods, target->mapFrom(window_.get(), at));
  }
  // A key pressed while the window is active: it goes to the widget that has Qt's focus.
  void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    if (!target) target = window_.get();
    QTest::keyClick(target, key, mods);
  }

 private:
  platform::HeadlessBackend backend_;
  platform::TApplication app_;
  std::string build_error_;
  std::unique_ptr<platform::qt::QtFormWindow> window_;
};
