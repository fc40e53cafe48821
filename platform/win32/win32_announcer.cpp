/*
 * Raises a UI Automation notification through functions looked up at run time. Load fills the
 * pointers and Announce calls through them.
 */
#include "platform/win32/win32_announcer.h"

#include "platform/win32/win32_text.h"

namespace platform::win32 {
namespace {

// NotificationKind_Other and NotificationProcessing_ImportantAll: every message is read, in
// order, even when the next comes before the last was finished.
constexpr int kKindOther = 4;
constexpr int kProcessingImportantAll = 0;

}  // namespace

void UiaAnnouncer::Load() {
  if (uia_.Loaded()) return;
  uia_ = SystemLibrary(L"uiautomationcore.dll");
  oleaut_ = SystemLibrary(L"oleaut32.dll");
  host_provider_ = uia_.Function<HostProviderFromHwnd>("UiaHostProviderFromHwnd");
  raise_ = uia_.Function<RaiseNotificationEvent>("UiaRaiseNotificationEvent");
  listening_ = uia_.Function<ClientsAreListening>("UiaClientsAreListening");
  alloc_string_ = oleaut_.Function<AllocString>("SysAllocString");
  free_string_ = oleaut_.Function<FreeString>("SysFreeString");
  // A null raise_ stands for any missing requirement, so Announce tests it alone before using the
  // other pointers.
  if (!host_provider_ || !alloc_string_ || !free_string_) raise_ = nullptr;
}

void UiaAnnouncer::Announce(HWND window, const UnicodeString& message) const {
  if (!raise_ || !window || message.empty()) return;
  // listening_ is optional: without that export the event is raised unasked.
  if (listening_ && !listening_()) return;  // no screen reader: nothing to do
  IUnknown* raw_provider = nullptr;
  if (FAILED(host_provider_(window, &raw_provider)) || !raw_provider) return;
  const UniqueCom<IUnknown> provider(raw_provider);
  // The deleter carries the loaded SysFreeString, and both strings live until raise_ has returned.
  // A failed allocation leaves null, which skips the event.
  const OwnedBstr display(alloc_string_(WideText(message)), {free_string_});
  const OwnedBstr activity(alloc_string_(L"Announcement"), {free_string_});
  if (display && activity) {
    raise_(provider.get(), kKindOther, kProcessingImportantAll, display.get(), activity.get());
  }
}

}  // namespace platform::win32
