#include "platform/win32/win32_system_library.h"

#include <string>

namespace platform::win32 {

namespace {

using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);

// kernel32 is in every process before the program's first instruction, so it is found among
// the loaded modules, not searched for.
SetDefaultDllDirectoriesFn SetDefaultDllDirectoriesFunction() {
  HMODULE kernel32 = GetModuleHandleW(L"kernel32.dll");
  if (!kernel32) return nullptr;
  return reinterpret_cast<SetDefaultDllDirectoriesFn>(
      reinterpret_cast<void*>(GetProcAddress(kernel32, "SetDefaultDllDirectories")));
}

// Microsoft's test for the LOAD_LIBRARY_SEARCH flags: they came with SetDefaultDllDirectories.
bool HasSearchFlags() {
  static const bool has_flags = SetDefaultDllDirectoriesFunction() != nullptr;
  return has_flags;
}

HMODULE LoadFromSystemDirectory(const wchar_t* file_name) {
  if (HasSearchFlags()) {
    return LoadLibraryExW(file_name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  }
  wchar_t dir[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryW(dir, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return nullptr;
  const std::wstring path = std::wstring(dir, length) + L"\\" + file_name;
  return LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

}  // namespace

void RestrictDllSearchToSystemDirectory() {
  if (const auto set_default = SetDefaultDllDirectoriesFunction();
      set_default && set_default(LOAD_LIBRARY_SEARCH_SYSTEM32)) {
    return;
  }
  // 6.0/6.1 without KB2533623: at least the current directory is taken out of the search.
  SetDllDirectoryW(L"");
}

SystemLibrary::SystemLibrary(const wchar_t* file_name)
    : module_(LoadFromSystemDirectory(file_name)) {}

}  // namespace platform::win32
