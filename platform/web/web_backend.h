// The browser beneath the application: its event loop (the page's own: RunEventLoop leaves the
// runtime alive and returns to it), performance.now() as the clock, the layout resources the
// program compiled in, the form drawn into a page element, and the error and end notices the
// page carries.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/backend.h"
#include "platform/desktop_style.h"
#include "platform/web/web_form_window.h"
#include "platform/web/web_scheduler.h"

namespace platform::web {

// The ids of the page's elements the backend uses.
struct PageElements {
  std::string form_parent = "app";  // where the form goes
  std::string ended = "ended";      // shown once the program has ended
  std::string error = "error";      // shown with the fatal error's text in it
};

class WebBackend final : public Backend {
 public:
  WebBackend(LayoutReader reader, DesktopStyle style, PageElements page = {});
  ~WebBackend() override;
  WebBackend(const WebBackend&) = delete;
  WebBackend& operator=(const WebBackend&) = delete;

  WebScheduler& EventScheduler() override { return scheduler_; }
  std::optional<std::string> ReadLayoutResource(std::string_view name) override;
  std::string ShowMainForm(TForm& form) override;
  // Hands the thread back to the browser with the runtime alive; never returns.
  void RunEventLoop() override;
  // Stops every timer, takes the form off the page and closes the window where the browser
  // lets a page do so; elsewhere the page shows that the program has ended.
  void QuitEventLoop() override;
  void ShowFatalError(const FatalErrorMessage& message) override;
  void Announce(const UnicodeString& message) override;

 private:
  LayoutReader reader_;
  DesktopStyle style_;
  PageElements page_;
  WebScheduler scheduler_;
  std::unique_ptr<WebFormWindow> window_;
};

}  // namespace platform::web
