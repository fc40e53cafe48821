// The Win32 backend: the program file's layout and style resources, the main window in the
// desktop style of the running Windows version, and an event loop that dispatches window
// messages and the scheduler's due tasks, one at a time, on this thread.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/backend.h"
#include "platform/desktop_style.h"
#include "platform/win32/win32_accessibility.h"
#include "platform/win32/win32_form_window.h"
#include "platform/win32/win32_scheduler.h"

namespace platform::win32 {

class Win32Backend final : public Backend {
 public:
  Win32Backend();
  ~Win32Backend() override;
  Win32Backend(const Win32Backend&) = delete;
  Win32Backend& operator=(const Win32Backend&) = delete;

  Scheduler& EventScheduler() override { return scheduler_; }
  // RCDATA resources of the program file, by name.
  std::optional<std::string> ReadLayoutResource(std::string_view name) override;
  std::string ShowMainForm(TForm& form) override;
  void RunEventLoop() override;
  void QuitEventLoop() override;
  void ShowFatalError(const FatalErrorMessage& message) override;
  void Announce(const UnicodeString& message) override;

 private:
  // The style resource of the running Windows version; an error text if it cannot be read.
  std::string LoadDesktopStyle();

  Win32Scheduler scheduler_;
  AccessibilityServices accessibility_;
  DesktopStyle style_;
  std::unique_ptr<FormWindow> window_;
  bool quit_ = false;
};

}  // namespace platform::win32
