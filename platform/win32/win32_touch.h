// The platform's touch rules on Windows. The tablet input service turns a touch into a right
// click when it is held, and a quick stroke into a flick (scrolling, or a key such as Page Down
// sent to the window), unless the window under the contact says otherwise. Windows asks in two
// ways, and both get the same answer for the form window and each of its controls: the window
// property the service reads when a contact starts, and WM_TABLET_QUERYSYSTEMGESTURESTATUS, which
// it sends to the window under the contact (a control, not its parent).
#pragma once

#include <windows.h>

#include "platform/touch_rules.h"

namespace platform::win32 {

// The TABLET_* flags that switch off what `rules` forbid.
DWORD TabletGestureFlags(const TouchRules& rules);

class TabletGestures {
 public:
  explicit TabletGestures(const TouchRules& rules);
  ~TabletGestures();
  TabletGestures(const TabletGestures&) = delete;
  TabletGestures& operator=(const TabletGestures&) = delete;

  // The answer to WM_TABLET_QUERYSYSTEMGESTURESTATUS.
  DWORD Flags() const { return flags_; }
  // Sets the tablet service's property on `hwnd`; Remove takes it away again, which Windows
  // requires before the window is destroyed.
  void Apply(HWND hwnd) const;
  void Remove(HWND hwnd) const;

 private:
  DWORD flags_;
  ATOM atom_;  // the property's name, held for as long as windows carry it
};

}  // namespace platform::win32
