// Speaks a message through the screen reader without moving the focus or changing the window:
// UI Automation's notification event, raised on the window's own provider. It came with
// Windows 10 1709; the program still starts on Windows 6.0, so uiautomationcore.dll and its
// calls are looked up at run time, from the system directory, and only once assistive
// technology has shown itself (Load). Where either is missing (older Windows, Wine 8) the
// message is dropped.
#pragma once

#include <unknwn.h>
#include <windows.h>

#include <memory>

#include "platform/text.h"
#include "platform/win32/win32_com_ptr.h"
#include "platform/win32/win32_system_library.h"

namespace platform::win32 {

class UiaAnnouncer {
 public:
  UiaAnnouncer() = default;
  UiaAnnouncer(const UiaAnnouncer&) = delete;
  UiaAnnouncer& operator=(const UiaAnnouncer&) = delete;

  // Loads what the event needs; until then every message is dropped. Once is enough.
  void Load();
  void Announce(HWND window, const UnicodeString& message) const;

 private:
  // The declarations mingw-w64 lacks. The provider is only passed on, so it stays opaque; a
  // BSTR is a wide string from SysAllocString (oleaut32.dll, also loaded at run time).
  using Bstr = wchar_t*;
  using HostProviderFromHwnd = HRESULT(WINAPI*)(HWND, IUnknown**);
  using RaiseNotificationEvent = HRESULT(WINAPI*)(IUnknown*, int kind, int processing, Bstr display,
                                                  Bstr activity);
  using ClientsAreListening = BOOL(WINAPI*)();
  using AllocString = Bstr(WINAPI*)(const wchar_t*);
  using FreeString = void(WINAPI*)(Bstr);
  // A BSTR of ours, freed by the SysFreeString that was loaded with SysAllocString.
  struct BstrFree {
    FreeString free;
    void operator()(Bstr text) const { free(text); }
  };
  using OwnedBstr = std::unique_ptr<wchar_t, BstrFree>;

  SystemLibrary uia_;
  SystemLibrary oleaut_;
  HostProviderFromHwnd host_provider_ = nullptr;
  RaiseNotificationEvent raise_ = nullptr;
  ClientsAreListening listening_ = nullptr;
  AllocString alloc_string_ = nullptr;
  FreeString free_string_ = nullptr;
};

}  // namespace platform::win32
