// What a toolkit gives the application object: an event loop with a clock, the layout
// resources, a window to show the main form in, and a box for a fatal start-up error.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/fatal_error.h"
#include "platform/scheduler.h"
#include "platform/text.h"

namespace platform {

class TForm;

// What the program tells its toolkit about itself, so that the platform names nothing of it.
struct ProgramIdentity {
  std::string name;           // as the user knows it, UTF-8: the title of the error box
  std::string icon_resource;  // the program file's icon (Windows): window and task bar
  std::string window_class;   // the main window's class (Windows), by which tools find it
};

// Whether `name` may name a resource: one plain word of ASCII letters, digits and '_', so that
// no name reaches outside the program's resources on any system.
inline bool IsResourceName(std::string_view name) {
  if (name.empty()) return false;
  for (const char c : name) {
    const bool plain =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    if (!plain) return false;
  }
  return true;
}

// The class of the main window: the program's, else the form class's own name.
inline std::string WindowClassName(const ProgramIdentity& identity) {
  return identity.window_class.empty() ? std::string("TForm") : identity.window_class;
}

// The text of the layout resource `name`, or nullopt if there is none by that name: what a
// backend is handed (in tests) to read its layouts from instead of the program file.
using LayoutReader = std::function<std::optional<std::string>(std::string_view name)>;

class Backend {
 public:
  virtual ~Backend() = default;

  void SetIdentity(ProgramIdentity identity) { identity_ = std::move(identity); }
  const ProgramIdentity& Identity() const { return identity_; }

  virtual Scheduler& EventScheduler() = 0;
  // The text of the layout resource `name` (a form names its own, and only by a name that
  // IsResourceName accepts), or nullopt if the program carries none by that name.
  virtual std::optional<std::string> ReadLayoutResource(std::string_view name) = 0;

  // Creates the native window for the built form and shows it. Returns why it could not, or
  // an empty string.
  virtual std::string ShowMainForm(TForm& form) = 0;
  // Dispatches events until QuitEventLoop is called (from inside a dispatch).
  virtual void RunEventLoop() = 0;
  // Ends RunEventLoop once the event being dispatched returns.
  virtual void QuitEventLoop() = 0;
  // Hands `message` to assistive technology (a screen reader speaks it) without changing the
  // window or moving the focus. A system that offers no way to do so drops it.
  virtual void Announce(const UnicodeString& /*message*/) {}
  // Shows the message in the system's error box and returns once the user has closed it.
  virtual void ShowFatalError(const FatalErrorMessage& message) = 0;

 private:
  ProgramIdentity identity_;
};

}  // namespace platform
