// Gives a control the accessible name its model carries from the layout, for a control whose
// own text is not its name (a list box). Microsoft Active Accessibility's dynamic annotation
// sets it, and UI Automation's proxy for the control reads it too. MSAA implementations that
// know no annotations (Wine's) read the window text as the name, which the form window sets
// from the start.
#pragma once

#include <windows.h>

#include "platform/text.h"
#include "platform/win32/win32_com_apartment.h"

namespace platform::win32 {

// Needs COM entered on this thread. Silent where the system offers no annotation service.
void AnnotateAccessibleName(const ComApartment& com, HWND control, const UnicodeString& name);

}  // namespace platform::win32
