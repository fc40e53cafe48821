// Gives a control the accessible name its model carries from the layout, for a control whose
// own text is not its name (a list box). Microsoft Active Accessibility's dynamic annotation
// sets it, and UI Automation's proxy for the control reads it too. The window text is set as
// well, which MSAA implementations that know no annotations (Wine's) read as the name.
#pragma once

#include <windows.h>

#include "platform/text.h"

namespace platform::win32 {

// Needs COM on this thread (the backend initialises it). Silent where the system offers no
// annotation service.
void SetAccessibleName(HWND control, const UnicodeString& name);

}  // namespace platform::win32
