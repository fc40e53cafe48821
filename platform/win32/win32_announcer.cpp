#include "platform/win32/win32_announcer.h"

#include "platform/win32/win32_text.h"

namespace platform::win32 {
namespace {

// NotificationKind_Other and NotificationProcessing_ImportantAll: every message is read, in
// order, even when the next comes before the last was finished.
constexpr int kKindOther = 4;
constexpr int kProcessingImportantAll = 0;

template <class F>
F Lookup(HMODULE module, const char* name) {
  if (!module) return nullptr;
  // GetProcAddress hands back a generic function pointer for the caller to cast.
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

UiaAnnouncer::UiaAnnouncer() {
  uia_ = LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (!uia_) uia_ = LoadLibraryW(L"uiautomationcore.dll");  // before KB2533623 on 6.0/6.1
  oleaut_ = LoadLibraryW(L"oleaut32.dll");
  host_provider_ = Lookup<HostProviderFromHwnd>(uia_, "UiaHostProviderFromHwnd");
  raise_ = Lookup<RaiseNotificationEvent>(uia_, "UiaRaiseNotificationEvent");
  listening_ = Lookup<ClientsAreListening>(uia_, "UiaClientsAreListening");
  alloc_string_ = Lookup<AllocString>(oleaut_, "SysAllocString");
  free_string_ = Lookup<FreeString>(oleaut_, "SysFreeString");
  if (!host_provider_ || !alloc_string_ || !free_string_) raise_ = nullptr;
}

UiaAnnouncer::~UiaAnnouncer() {
  if (uia_) FreeLibrary(uia_);
  if (oleaut_) FreeLibrary(oleaut_);
}

void UiaAnnouncer::Announce(HWND window, const UnicodeString& message) const {
  if (!raise_ || !window || message.empty()) return;
  if (listening_ && !listening_()) return;  // no screen reader: nothing to do
  IUnknown* provider = nullptr;
  if (FAILED(host_provider_(window, &provider)) || !provider) return;
  Bstr display = alloc_string_(WideText(message));
  Bstr activity = alloc_string_(L"Announcement");
  if (display && activity) raise_(provider, kKindOther, kProcessingImportantAll, display, activity);
  free_string_(display);
  free_string_(activity);
  provider->Release();
}

}  // namespace platform::win32
