// What the program tells its toolkit about itself, the same on every system.
#pragma once

#include "platform/backend.h"

inline platform::ProgramIdentity ThisProgram() {
  return {
      .name = "ぽぷらん２",
      .icon_resource = "MAINICON",     // app/windows/tallyfox2.rc
      .window_class = "TallyfoxForm",  // how the Windows tests' probe finds the window
  };
}
