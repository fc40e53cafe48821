// Owns one window and destroys it when it goes.
#pragma once

#include <windows.h>

#include <utility>

namespace platform::win32 {

class UniqueWindow {
 public:
  UniqueWindow() = default;
  explicit UniqueWindow(HWND hwnd) : hwnd_(hwnd) {}
  ~UniqueWindow() { Reset(); }
  UniqueWindow(UniqueWindow&& other) noexcept : hwnd_(std::exchange(other.hwnd_, nullptr)) {}
  UniqueWindow& operator=(UniqueWindow&& other) noexcept {
    // Without this test a self-move would destroy the window it should keep.
    if (this != &other) {
      Reset();
      hwnd_ = std::exchange(other.hwnd_, nullptr);
    }
    return *this;
  }
  UniqueWindow(const UniqueWindow&) = delete;
  UniqueWindow& operator=(const UniqueWindow&) = delete;

  HWND Get() const { return hwnd_; }
  void Reset() {
    // hwnd_ is null before DestroyWindow runs, because that call sends messages to the window
    // procedure before it returns: a Reset() reached from there does nothing.
    if (hwnd_) DestroyWindow(std::exchange(hwnd_, nullptr));
  }

 private:
  HWND hwnd_ = nullptr;
};

}  // namespace platform::win32
