// COM on this thread, entered on first use only: a program that no client of assistive
// technology ever asks for anything never loads ole32.dll or what it brings along.
#pragma once

#include <objbase.h>
#include <windows.h>

#include "platform/win32/win32_system_library.h"

namespace platform::win32 {

class ComApartment {
 public:
  ComApartment() = default;
  ~ComApartment();
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

  // Loads ole32.dll and enters a single-threaded apartment on the calling thread (the window's)
  // the first time; afterwards only says whether that worked.
  bool Enter();
  // CoCreateInstance of an in-process server; E_FAIL before a successful Enter() and after
  // Leave().
  HRESULT CreateInstance(REFCLSID clsid, REFIID iid, void** object) const;
  // Leaves the apartment (CoUninitialize) if it was entered; the destructor does it otherwise.
  void Leave();

 private:
  SystemLibrary ole32_;
  decltype(&CoCreateInstance) create_instance_ = nullptr;
  decltype(&CoUninitialize) uninitialize_ = nullptr;
  bool tried_ = false;
  bool entered_ = false;
};

}  // namespace platform::win32
