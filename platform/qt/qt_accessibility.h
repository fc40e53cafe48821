// What assistive technology sees of our widgets beyond Qt's own view of them: the form window
// is a frame (not a filler) named with its caption, whose children come in the platform's
// accessible order, and the announcer is a notification.
#pragma once

namespace platform::qt {

// Idempotent; call before the first window shows.
void InstallQtAccessibility();

}  // namespace platform::qt
