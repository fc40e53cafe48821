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
#include "platform/win32/win32_system_library.h"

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

  // Loaded before any window exists, so that Windows' own DLLs that load uxtheme.dll by its
  // bare name find this one among the loaded modules: the common controls do (Wine's with a
  // search that leaves out the process's DLL directories), and on Windows 6.0/6.1 without
  // KB2533623 such a search starts in the program's folder.
  SystemLibrary visual_styles_{L"uxtheme.dll"};
  Win32Scheduler scheduler_;
  AccessibilityServices accessibility_;
  DesktopStyle style_;
  std::unique_ptr<FormWindow> window_;
  bool quit_ = false;
};

}  // namespace platform::win32
