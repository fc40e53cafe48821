// What a touch on a form means, on every system. A finger is a pointer like the mouse's left
// button: it acts where it lands, exactly once, however long it rests there, and a finger moved
// across the window is an ordinary drag. The system's own meanings of a touch stay out: a long
// press is no right click, and a quick stroke is no flick (no scrolling, no page or back key
// sent in its place). Each backend turns these rules into its system's settings.
#pragma once

namespace platform {

struct TouchRules {
  // A finger held still is a left click, never the secondary button.
  bool long_press_is_click = true;
  // A quick stroke is a drag like any other, never a command of the system's.
  bool stroke_is_drag = true;
};

// The rules every form of this framework follows.
inline constexpr TouchRules kTouchRules{};

}  // namespace platform
