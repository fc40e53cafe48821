// The common controls (comctl32.dll), loaded at run time from the system directory.
//
// comctl32 is no known DLL: imported, it would be loaded before the program's first
// instruction by the search that starts in the program's folder, and a comctl32.dll left
// there, or a DLL it loads while it initialises, would run in this process. Loaded here, after
// RestrictDllSearchToSystemDirectory, neither can happen. The program's manifest still
// redirects the name to version 6 in WinSxS, as it does for an import: it is loaded as a
// side-by-side assembly (SystemLibrary::SideBySideAssembly), never by a full path that would
// take the system directory's older copy.
#pragma once

#include <windows.h>
// windows.h first: commctrl.h needs its types.
#include <commctrl.h>

#include "platform/win32/win32_system_library.h"

namespace platform::win32 {

class CommonControls {
 public:
  // The process's one copy, loaded on first use; call it first after
  // RestrictDllSearchToSystemDirectory. The standard control classes are registered.
  static const CommonControls& Get();

  // False if comctl32 or one of the functions below is missing; the program cannot make its
  // controls then.
  bool Loaded() const { return loaded_; }

  // comctl32's functions; call them only where Loaded().
  decltype(&SetWindowSubclass) set_window_subclass = nullptr;
  decltype(&RemoveWindowSubclass) remove_window_subclass = nullptr;
  decltype(&DefSubclassProc) def_subclass_proc = nullptr;

 private:
  CommonControls();

  SystemLibrary library_;
  bool loaded_ = false;
};

}  // namespace platform::win32
