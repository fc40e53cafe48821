// The version of the running Windows, as the system knows it. GetVersionEx answers what the
// compatibility layer lets a program see, which depends on the manifest; RtlGetVersion in
// ntdll tells the truth.
#pragma once

#include "platform/desktop_style.h"

namespace platform::win32 {

// All zero if the system cannot tell.
WindowsVersion RunningWindowsVersion();

}  // namespace platform::win32
