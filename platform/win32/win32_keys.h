// Native key codes as the models know them.
#pragma once

#include <windows.h>

#include "platform/keys.h"

namespace platform::win32 {

Key KeyFromVirtualKey(WPARAM virtual_key);
// The modifier keys held down now, for the key message being handled.
Modifiers CurrentModifiers();

}  // namespace platform::win32
