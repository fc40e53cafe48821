// Keys and mouse buttons as the models understand them; backends translate their native codes
// to these.
#pragma once

#include <cstdint>

namespace platform {

enum class Key { Enter, Space, Up, Down, Left, Right, Home, End, PageUp, PageDown, Tab, Other };

enum Modifier : std::uint8_t { kNoModifier = 0, kShift = 1, kControl = 2, kAlt = 4, kMeta = 8 };
using Modifiers = std::uint8_t;

enum class MouseButton { kLeft, kRight, kMiddle, kOther };

// What the form makes of a key (TForm::UserKey); the backend obeys.
enum class KeyRoute {
  kTaken,      // the models' key: no native control acts on it as well
  kSwallowed,  // nobody acts on it: neither the models nor any native control (Ctrl+Tab)
  kSystem,     // the window system's own (Alt+F4, Alt+Space): the window system gets it,
               // never a control
};

// What the form makes of a mouse press (TForm::UserPress); the backend obeys.
enum class PressRoute {
  kPressed,  // the control is pressed: its native control may follow the press to its release,
             // where a click comes (a button's OnClick, a radio button's or check box's change)
  kIgnored,  // nobody acts on it: no native control sees the press or its release, and the
             // focus stays where it is
};

}  // namespace platform
