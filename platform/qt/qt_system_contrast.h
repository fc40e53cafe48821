// Where the Qt backend learns whether the user has asked for high contrast.
#pragma once

#include "platform/qt/qt_form_window.h"

namespace platform::qt {

// Keeps `window`'s high contrast as the system reports it, for as long as the window lives:
// from Qt 6.10, Qt's own answer (which asks the desktop portal itself); before, the desktop
// portal asked directly (qt_portal_contrast.h). Returns at once; the answer may come later.
void FollowSystemContrast(QtFormWindow& window);

}  // namespace platform::qt
