// DLLs of Windows' own, loaded from the system directory and from nowhere else.
//
// A program is often started from a folder that anyone can write to (Downloads), where a DLL
// named like a system one may have been left beside it. So no DLL is ever loaded by a bare
// name that a folder search resolves: LoadLibraryExW with LOAD_LIBRARY_SEARCH_SYSTEM32 where
// Windows has the flag (Windows 8, and 6.0/6.1 with KB2533623), else by the full path in the
// system directory, with the DLL's own dependencies searched from there
// (LOAD_WITH_ALTERED_SEARCH_PATH). A side-by-side assembly that the program's manifest names is
// the one exception there (SideBySideAssembly).
#pragma once

#include <windows.h>

#include "platform/win32/win32_unique_handle.h"

namespace platform::win32 {

// The first thing the program does: DLLs that anything in this process loads without a path
// come from the system directory only (SetDefaultDllDirectories, where the system has it), and
// never from the current directory (SetDllDirectoryW). Safe to call more than once.
void RestrictDllSearchToSystemDirectory();

// One system DLL, loaded while this object lives.
class SystemLibrary {
 public:
  SystemLibrary() = default;
  // `file_name` is a bare file name such as L"uxtheme.dll"; it is looked for in the system
  // directory only. Check Loaded().
  explicit SystemLibrary(const wchar_t* file_name) : SystemLibrary(file_name, false) {}
  // A DLL that the program's manifest names as a side-by-side assembly (comctl32.dll for the
  // common controls 6), which the activation context redirects to WinSxS. The search flags
  // leave that redirection in force, but a full path bypasses it and would load the system
  // directory's older copy; so without the flags the bare name is given where the activation
  // context redirects it (resolved in WinSxS before any folder is searched), and the full path
  // only where it does not.
  static SystemLibrary SideBySideAssembly(const wchar_t* file_name) {
    return SystemLibrary(file_name, true);
  }
  bool Loaded() const { return static_cast<bool>(module_); }
  // A function the DLL exports, as type F; nullptr where the DLL or the function is missing
  // (an older Windows).
  template <class F>
  F Function(const char* name) const {
    if (!module_) return nullptr;
    // GetProcAddress hands back a generic function pointer for the caller to cast.
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module_.Get(), name)));
  }

 private:
  SystemLibrary(const wchar_t* file_name, bool side_by_side_assembly);

  UniqueModule module_;
};

}  // namespace platform::win32
