/*
 * Translates Qt input into the models' own values, keeping no state between calls. A key event
 * takes two independent calls, one for the key and one for the modifiers, and Backtab needs both:
 * the first yields a plain Tab, and only the second tells that it goes backwards.
 */
#include "platform/qt/qt_keys.h"

namespace platform::qt {

Key ToModelKey(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return Key::Enter;
    case Qt::Key_Space:
      return Key::Space;
    case Qt::Key_Up:
      return Key::Up;
    case Qt::Key_Down:
      return Key::Down;
    case Qt::Key_Left:
      return Key::Left;
    case Qt::Key_Right:
      return Key::Right;
    case Qt::Key_Home:
      return Key::Home;
    case Qt::Key_End:
      return Key::End;
    case Qt::Key_PageUp:
      return Key::PageUp;
    case Qt::Key_PageDown:
      return Key::PageDown;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return Key::Tab;
    default:
      return Key::Other;
  }
}

Modifiers ToModelModifiers(const QKeyEvent& event) {
  const Qt::KeyboardModifiers qt = event.modifiers();
  Modifiers mods = kNoModifier;
  // Backtab counts as Shift even if the event carries no ShiftModifier; otherwise it would reach
  // the model as a forward Tab.
  if (qt & Qt::ShiftModifier || event.key() == Qt::Key_Backtab) mods |= kShift;
  if (qt & Qt::ControlModifier) mods |= kControl;
  if (qt & Qt::AltModifier) mods |= kAlt;
  if (qt & Qt::MetaModifier) mods |= kMeta;
  // The keypad's Enter carries KeypadModifier, which is no modifier to the user.
  return mods;
}

MouseButton ToModelButton(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return MouseButton::kLeft;
    case Qt::RightButton:
      return MouseButton::kRight;
    case Qt::MiddleButton:
      return MouseButton::kMiddle;
    default:
      return MouseButton::kOther;
  }
}

}  // namespace platform::qt
