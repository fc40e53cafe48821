// What a toolkit gives the application object: an event loop with a clock, the layout
// resources, a window to show the main form in, and a way to report a fatal start-up error.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/scheduler.h"
#include "platform/text.h"

namespace platform {

class TForm;

class Backend {
 public:
  virtual ~Backend() = default;

  virtual Scheduler& EventScheduler() = 0;
  // The text of a layout resource ("TFORM1", "TFORM1_WINDOWS"), or nullopt if the program
  // file carries none by that name.
  virtual std::optional<std::string> ReadLayoutResource(std::string_view name) = 0;
  // Whether the desktop view applies over the master layout on this system.
  virtual bool DesktopViewApplies() const { return true; }

  // Creates the native window for the built form and shows it.
  virtual void ShowMainForm(TForm& form) = 0;
  // Dispatches events until QuitEventLoop is called (from inside a dispatch).
  virtual void RunEventLoop() = 0;
  // Ends RunEventLoop once the event being dispatched returns.
  virtual void QuitEventLoop() = 0;
  // Hands `message` to assistive technology (a screen reader speaks it) without changing the
  // window or moving the focus. A system that offers no way to do so drops it.
  virtual void Announce(const UnicodeString& /*message*/) {}
  // Tells the user that the program cannot start.
  virtual void ReportFatalError(const std::string& message) = 0;
};

}  // namespace platform
