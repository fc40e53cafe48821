#include "platform/win32/win32_system_library.h"

#include <string>

#include "platform/win32/win32_system_library_fallback.h"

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

// Whether the activation context in effect (the manifest's) redirects `file_name` to an
// assembly in WinSxS.
bool RedirectedByActivationContext(const wchar_t* file_name) {
  ACTCTX_SECTION_KEYED_DATA data{};
  data.cbSize = sizeof data;
  return FindActCtxSectionStringW(0, nullptr, ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION, file_name,
                                  &data) != FALSE;
}

HMODULE LoadFromSystemDirectory(const wchar_t* file_name, bool side_by_side_assembly) {
  // The search flags leave the activation context's redirection in force.
  if (HasSearchFlags()) {
    return LoadLibraryExW(file_name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  }
  return internal::LoadWithoutSearchFlags(file_name, side_by_side_assembly);
}

}  // namespace

namespace internal {

HMODULE LoadWithoutSearchFlags(const wchar_t* file_name, bool side_by_side_assembly) {
  // A full path bypasses the activation context: it would load the system directory's copy,
  // an older version than the manifest asks for. A redirected name never reaches the search
  // of the program's folder; one that is not redirected is loaded by its path as any other.
  if (side_by_side_assembly && RedirectedByActivationContext(file_name)) {
    return LoadLibraryExW(file_name, nullptr, 0);
  }
  wchar_t dir[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryW(dir, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return nullptr;
  const std::wstring path = std::wstring(dir, length) + L"\\" + file_name;
  return LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

}  // namespace internal

void RestrictDllSearchToSystemDirectory() {
  if (const auto set_default = SetDefaultDllDirectoriesFunction();
      set_default && set_default(LOAD_LIBRARY_SEARCH_SYSTEM32)) {
    return;
  }
  // 6.0/6.1 without KB2533623: at least the current directory is taken out of the search.
  SetDllDirectoryW(L"");
}

SystemLibrary::SystemLibrary(const wchar_t* file_name, bool side_by_side_assembly)
    : module_(LoadFromSystemDirectory(file_name, side_by_side_assembly)) {}

}  // namespace platform::win32
