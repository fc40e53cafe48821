/*
 * Loads ole32.dll on the first Enter() and balances a successful CoInitializeEx with one
 * CoUninitialize.
 */
#include "platform/win32/win32_com_apartment.h"

namespace platform::win32 {

ComApartment::~ComApartment() {
  Leave();
}

void ComApartment::Leave() {
  if (entered_) uninitialize_();
  // Cleared so that the destructor's Leave() after an explicit one does not uninitialize twice.
  entered_ = false;
}

bool ComApartment::Enter() {
  // The first try is final: after a failure or a Leave(), tried_ stays set and Enter() returns
  // false.
  if (tried_) return entered_;
  tried_ = true;
  ole32_ = SystemLibrary(L"ole32.dll");
  const auto initialize = ole32_.Function<decltype(&CoInitializeEx)>("CoInitializeEx");
  create_instance_ = ole32_.Function<decltype(&CoCreateInstance)>("CoCreateInstance");
  uninitialize_ = ole32_.Function<decltype(&CoUninitialize)>("CoUninitialize");
  if (!initialize || !create_instance_ || !uninitialize_) return false;
  // S_FALSE (already entered on this thread) needs its CoUninitialize too.
  entered_ = SUCCEEDED(initialize(nullptr, COINIT_APARTMENTTHREADED));
  return entered_;
}

HRESULT ComApartment::CreateInstance(REFCLSID clsid, REFIID iid, void** object) const {
  if (!entered_) return E_FAIL;
  return create_instance_(clsid, nullptr, CLSCTX_INPROC_SERVER, iid, object);
}

}  // namespace platform::win32
