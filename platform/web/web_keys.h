// Keys as the page reports them (KeyboardEvent.key, .code and the modifier flags), in the
// models' terms.
#pragma once

#include <string_view>

#include "platform/keys.h"

namespace platform::web {

Key ToModelKey(std::string_view key, std::string_view code);
Modifiers ToModelModifiers(bool shift, bool ctrl, bool alt, bool meta);

}  // namespace platform::web
