// What assistive technology needs of the program, set up only once it shows itself: COM, the
// controls' accessible names and UI Automation's announcements cost a start-up several DLLs
// (ole32, oleaut32, oleacc, uiautomationcore and theirs) for a screen reader that may never
// come. A client shows itself by asking one of the program's windows for its objects
// (WM_GETOBJECT), or a screen reader is running when the drill has something to announce.
#pragma once

#include <windows.h>

#include <functional>
#include <utility>

#include "platform/text.h"
#include "platform/win32/win32_announcer.h"
#include "platform/win32/win32_com_apartment.h"

namespace platform::win32 {

class AccessibilityServices {
 public:
  AccessibilityServices() = default;
  // Leaves COM first, while every library a client made the program load (uiautomationcore,
  // oleaut32 and what COM holds of theirs) is still there, whatever order the members go in.
  ~AccessibilityServices() { com_.Leave(); }
  AccessibilityServices(const AccessibilityServices&) = delete;
  AccessibilityServices& operator=(const AccessibilityServices&) = delete;

  // Sets everything up, on the window's thread, the first time; then does nothing.
  void Start();
  bool Started() const { return started_; }
  // What Start() runs last, once COM is entered: the form window names its controls there.
  void OnStarted(std::function<void()> started) { on_started_ = std::move(started); }
  const ComApartment& Com() const { return com_; }

  // Reads `message` to a listening screen reader. Starts the services first if a screen reader
  // runs that has not asked for anything yet; without one, nothing is loaded.
  void Announce(HWND window, const UnicodeString& message);

 private:
  // Members go in the reverse order: the announcer's libraries are freed last, after ole32.
  UiaAnnouncer announcer_;
  ComApartment com_;
  std::function<void()> on_started_;
  bool started_ = false;
};

// Whether Windows says a screen reader is running (SPI_GETSCREENREADER, which screen readers
// set): a user32 call, so asking costs no DLL.
bool ScreenReaderRunning();

}  // namespace platform::win32
