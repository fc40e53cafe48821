// Qt key events as the models understand them.
#pragma once

#include <QKeyEvent>

#include "platform/keys.h"

namespace platform {

// Key::Other for a key the models do not handle. Backtab (Shift+Tab) becomes Tab with kShift.
Key ToModelKey(const QKeyEvent& event);
Modifiers ToModelModifiers(const QKeyEvent& event);

}  // namespace platform
