// Selects a GDI object into a device context for one scope (the objects themselves are owned by
// UniqueFont, win32_unique_handle.h).
#pragma once

#include <windows.h>

namespace platform::win32 {

// Selects an object into a device context and puts the previous one back when the scope ends.
class ScopedSelectObject {
 public:
  ScopedSelectObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  ~ScopedSelectObject() {
    if (previous_) SelectObject(dc_, previous_);
  }
  ScopedSelectObject(const ScopedSelectObject&) = delete;
  ScopedSelectObject& operator=(const ScopedSelectObject&) = delete;

 private:
  HDC dc_;            // borrowed
  HGDIOBJ previous_;  // borrowed: owned by whoever selected it before us
};

}  // namespace platform::win32
