// How SystemLibrary loads where Windows lacks the LOAD_LIBRARY_SEARCH flags (6.0, and 6.1
// without KB2533623). Apart from win32_system_library.h so that a test can take this path on a
// Windows that has the flags.
#pragma once

#include <windows.h>

namespace platform::win32::internal {

// `file_name` (a bare file name) by its full path in the system directory, with its own
// dependencies searched from there. With `side_by_side_assembly`, a name that the activation
// context redirects is given bare instead, so that the loader takes it from WinSxS; the loader
// resolves such a name before it searches any folder. nullptr where it does not load; the
// caller frees what does.
HMODULE LoadWithoutSearchFlags(const wchar_t* file_name, bool side_by_side_assembly);

}  // namespace platform::win32::internal
