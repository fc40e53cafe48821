// The Qt toolkit beneath the application: the event loop of the QApplication (which the
// program's entry creates), its clock, the layout resources compiled into the program (under
// :/layout/, by resource name), the main window, and the error box.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/backend.h"
#include "platform/qt/qt_form_window.h"
#include "platform/qt/qt_scheduler.h"

namespace platform::qt {

class QtBackend final : public Backend {
 public:
  // Layouts and the style come from the program's Qt resources unless `reader` and
  // `style_reader` are given (tests).
  explicit QtBackend(LayoutReader reader = {}, LayoutReader style_reader = {});
  ~QtBackend() override;
  QtBackend(const QtBackend&) = delete;
  QtBackend& operator=(const QtBackend&) = delete;

  QtScheduler& EventScheduler() override { return scheduler_; }
  std::optional<std::string> ReadLayoutResource(std::string_view name) override;
  std::string ShowMainForm(TForm& form) override;
  // Runs QApplication's loop; when it ends, the window goes, before the form it shows.
  void RunEventLoop() override;
  void QuitEventLoop() override;
  void ShowFatalError(const FatalErrorMessage& message) override;
  void Announce(const UnicodeString& message) override;

  // The main window while it exists.
  QtFormWindow* MainWindow() const { return window_.get(); }

 private:
  LayoutReader reader_;
  LayoutReader style_reader_;
  QtScheduler scheduler_;
  std::unique_ptr<QtFormWindow> window_;
};

// The layout resource `name` from the program's Qt resources (:/layout/`name`).
std::optional<std::string> ReadQtLayoutResource(std::string_view name);

}  // namespace platform::qt
