/*
 * Starts COM and the announcer once, on request or when a message finds a screen reader running.
 */
#include "platform/win32/win32_accessibility.h"

namespace platform::win32 {

void AccessibilityServices::Start() {
  if (started_) return;
  // Set before the callback, so a Start() from inside on_started_ returns at once.
  started_ = true;
  com_.Enter();
  announcer_.Load();
  if (on_started_) on_started_();
}

void AccessibilityServices::Announce(HWND window, const UnicodeString& message) {
  if (!started_ && ScreenReaderRunning()) Start();
  if (started_) announcer_.Announce(window, message);
}

bool ScreenReaderRunning() {
  BOOL running = FALSE;
  return SystemParametersInfoW(SPI_GETSCREENREADER, 0, &running, 0) && running;
}

}  // namespace platform::win32
