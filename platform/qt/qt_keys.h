// Qt key events and mouse buttons as the models understand them.
#pragma once

#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/keys.h"

namespace platform::qt {

// Key::Other for a key the models do not handle. Backtab (Shift+Tab) becomes Tab with kShift.
Key ToModelKey(const QKeyEvent& event);
Modifiers ToModelModifiers(const QKeyEvent& event);
MouseButton ToModelButton(Qt::MouseButton button);

}  // namespace platform::qt
