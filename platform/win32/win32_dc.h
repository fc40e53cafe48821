// Device contexts borrowed from the system for one scope and given back when it ends: a
// window's (GetDC, GetWindowDC) and a paint's (BeginPaint); and one of our own for measuring.
#pragma once

#include <windows.h>

namespace platform::win32 {

class ScopedDc {
 public:
  // The client area of `window`; the whole screen for nullptr.
  static ScopedDc ClientArea(HWND window) { return ScopedDc(window, GetDC(window)); }
  // The whole of `window`, its frame included.
  static ScopedDc WholeWindow(HWND window) { return ScopedDc(window, GetWindowDC(window)); }

  ~ScopedDc() {
    if (dc_) ReleaseDC(window_, dc_);
  }
  ScopedDc(const ScopedDc&) = delete;
  ScopedDc& operator=(const ScopedDc&) = delete;

  // Null when the system gave none.
  HDC Get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

 private:
  ScopedDc(HWND window, HDC dc) : window_(window), dc_(dc) {}

  HWND window_;  // borrowed
  HDC dc_;       // borrowed from the system until we go
};

// A memory device context of our own, for measuring text in a font without borrowing a window's
// (which, under Wine at least, costs a round trip to the window server each time).
class MemoryDc {
 public:
  MemoryDc() : dc_(CreateCompatibleDC(nullptr)) {}
  ~MemoryDc() {
    if (dc_) DeleteDC(dc_);
  }
  MemoryDc(const MemoryDc&) = delete;
  MemoryDc& operator=(const MemoryDc&) = delete;

  // Null when the system gave none.
  HDC Get() const { return dc_; }

 private:
  HDC dc_;  // owned
};

// The paint of one WM_PAINT: BeginPaint now, EndPaint when the scope ends.
class ScopedPaint {
 public:
  explicit ScopedPaint(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
  ~ScopedPaint() { EndPaint(window_, &paint_); }
  ScopedPaint(const ScopedPaint&) = delete;
  ScopedPaint& operator=(const ScopedPaint&) = delete;

  // Null when there is nothing to paint on.
  HDC Get() const { return dc_; }

 private:
  HWND window_;  // borrowed
  PAINTSTRUCT paint_{};
  HDC dc_;
};

}  // namespace platform::win32
