// One owner for every kind of Win32 handle that is made and closed: a handle is closed once,
// when its owner goes or is given another, and a moved-from owner holds none. The traits say
// what the handle is and how it is closed; every kind uses null for "none".
#pragma once

#include <windows.h>

#include <utility>

namespace platform::win32 {

template <class Traits>
class UniqueHandle {
 public:
  using Handle = typename Traits::Handle;

  UniqueHandle() = default;
  explicit UniqueHandle(Handle handle) : handle_(handle) {}
  ~UniqueHandle() { Reset(); }
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) Reset(std::exchange(other.handle_, nullptr));
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;

  Handle Get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }
  // Closes the handle held, if any, and holds `handle` in its place.
  void Reset(Handle handle = nullptr) {
    if (const Handle old = std::exchange(handle_, handle)) Traits::Close(old);
  }

 private:
  Handle handle_ = nullptr;
};

template <class GdiHandle>
struct GdiObjectTraits {
  using Handle = GdiHandle;
  static void Close(Handle object) { DeleteObject(object); }
};

struct WindowTraits {
  using Handle = HWND;
  static void Close(Handle window) { DestroyWindow(window); }
};

struct ModuleTraits {
  using Handle = HMODULE;
  static void Close(Handle module) { FreeLibrary(module); }
};

// A kernel object's handle (a waitable timer, an event). Null is "none", as the Create*
// functions that made ours return it on failure.
struct KernelHandleTraits {
  using Handle = HANDLE;
  static void Close(Handle handle) { CloseHandle(handle); }
};

using UniqueFont = UniqueHandle<GdiObjectTraits<HFONT>>;
using UniqueWindow = UniqueHandle<WindowTraits>;
using UniqueModule = UniqueHandle<ModuleTraits>;
using UniqueKernelHandle = UniqueHandle<KernelHandleTraits>;

}  // namespace platform::win32
