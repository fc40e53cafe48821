// Keys as the models understand them; backends translate their native key codes to these.
#pragma once

#include <cstdint>

namespace platform {

enum class Key { Enter, Space, Up, Down, Left, Right, Home, End, PageUp, PageDown, Tab, Other };

enum Modifier : std::uint8_t { kNoModifier = 0, kShift = 1, kControl = 2, kAlt = 4, kMeta = 8 };
using Modifiers = std::uint8_t;

}  // namespace platform
