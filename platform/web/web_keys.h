// Keys as the page reports them (KeyboardEvent.key and its modifier flags), in the models' terms.
#pragma once

#include <string_view>

#include "platform/keys.h"

namespace platform::web {

Key ToModelKey(std::string_view key);
Modifiers ToModelModifiers(bool shift, bool ctrl, bool alt, bool meta);

}  // namespace platform::web
