// Loads comctl32.dll as the program does where Windows lacks the LOAD_LIBRARY_SEARCH flags,
// whichever Windows this is, and prints what loaded, one "key=value" a line: its path, its
// version (DllGetVersion), and whether it exports each subclass function by name. Built twice
// (comctl32_fallback_wine.py): with the program's manifest, and without one.
#include <windows.h>
// windows.h first: shlwapi.h needs its types.
#include <shlwapi.h>

#include <cstdio>
#include <initializer_list>

#include "platform/win32/win32_system_library_fallback.h"

namespace {

void PrintUtf8(const char* key, const wchar_t* text) {
  char utf8[4 * MAX_PATH] = {};
  WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
  std::printf("%s=%s\n", key, utf8);
}

}  // namespace

int wmain() {
  const HMODULE module = platform::win32::internal::LoadWithoutSearchFlags(
      L"comctl32.dll", /*side_by_side_assembly=*/true);
  if (!module) {
    std::printf("error=%lu\n", GetLastError());
    return 1;
  }
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(module, path, MAX_PATH);
  PrintUtf8("path", path);
  // GetProcAddress hands back a generic function pointer for the caller to cast.
  const auto get_version = reinterpret_cast<DLLGETVERSIONPROC>(
      reinterpret_cast<void*>(GetProcAddress(module, "DllGetVersion")));
  DLLVERSIONINFO version{};
  version.cbSize = sizeof version;
  if (get_version && SUCCEEDED(get_version(&version))) {
    std::printf("version=%lu.%lu\n", version.dwMajorVersion, version.dwMinorVersion);
  }
  for (const char* name : {"SetWindowSubclass", "RemoveWindowSubclass", "DefSubclassProc"}) {
    std::printf("%s=%s\n", name, GetProcAddress(module, name) ? "exported" : "missing");
  }
  return 0;
}
