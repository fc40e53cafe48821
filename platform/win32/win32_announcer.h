// Speaks a message through the screen reader without moving the focus or changing the window:
// UI Automation's notification event, raised on the window's own provider. It came with
// Windows 10 1709; the program still starts on Windows 6.0, so uiautomationcore.dll and its two
// calls are looked up at run time, and where either is missing (older Windows, Wine 8) the
// message is dropped.
#pragma once

#include <unknwn.h>
#include <windows.h>

#include "platform/text.h"

namespace platform::win32 {

class UiaAnnouncer {
 public:
  UiaAnnouncer();
  ~UiaAnnouncer();
  UiaAnnouncer(const UiaAnnouncer&) = delete;
  UiaAnnouncer& operator=(const UiaAnnouncer&) = delete;

  void Announce(HWND window, const UnicodeString& message) const;

 private:
  // The declarations mingw-w64 lacks. The provider is only passed on, so it stays opaque; a
  // BSTR is a wide string from SysAllocString (oleaut32.dll, also looked up at run time).
  using Bstr = wchar_t*;
  using HostProviderFromHwnd = HRESULT(WINAPI*)(HWND, IUnknown**);
  using RaiseNotificationEvent = HRESULT(WINAPI*)(IUnknown*, int kind, int processing, Bstr display,
                                                  Bstr activity);
  using ClientsAreListening = BOOL(WINAPI*)();
  using AllocString = Bstr(WINAPI*)(const wchar_t*);
  using FreeString = void(WINAPI*)(Bstr);

  HMODULE uia_ = nullptr;
  HMODULE oleaut_ = nullptr;
  HostProviderFromHwnd host_provider_ = nullptr;
  RaiseNotificationEvent raise_ = nullptr;
  ClientsAreListening listening_ = nullptr;
  AllocString alloc_string_ = nullptr;
  FreeString free_string_ = nullptr;
};

}  // namespace platform::win32
