// A native control's child-window id: the first id plus the control's place in the layout, so
// ids stay the same whatever the Tab order. Tools that find the controls from outside the
// program read the first id from this file.
#pragma once

namespace platform::win32 {

inline constexpr int kFirstControlId = 100;

}  // namespace platform::win32
