/*
 * Translates Windows virtual key codes and the modifier state into the models' own key types; a
 * code with no counterpart becomes Key::Other.
 */
#include "platform/win32/win32_keys.h"

namespace platform::win32 {

Key KeyFromVirtualKey(WPARAM virtual_key) {
  switch (virtual_key) {
    case VK_RETURN:
      return Key::Enter;
    case VK_SPACE:
      return Key::Space;
    case VK_UP:
      return Key::Up;
    case VK_DOWN:
      return Key::Down;
    case VK_LEFT:
      return Key::Left;
    case VK_RIGHT:
      return Key::Right;
    case VK_HOME:
      return Key::Home;
    case VK_END:
      return Key::End;
    case VK_PRIOR:
      return Key::PageUp;
    case VK_NEXT:
      return Key::PageDown;
    case VK_TAB:
      return Key::Tab;
    default:
      return Key::Other;
  }
}

Modifiers CurrentModifiers() {
  Modifiers mods = kNoModifier;
  // GetKeyState sets the high bit while a key is down, which makes the result negative; the low
  // bit is only the toggle state, so testing for nonzero would be wrong.
  if (GetKeyState(VK_SHIFT) < 0) mods |= kShift;
  if (GetKeyState(VK_CONTROL) < 0) mods |= kControl;
  if (GetKeyState(VK_MENU) < 0) mods |= kAlt;
  if (GetKeyState(VK_LWIN) < 0 || GetKeyState(VK_RWIN) < 0) mods |= kMeta;
  return mods;
}

}  // namespace platform::win32
