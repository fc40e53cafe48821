// Loads one DLL by its bare name, as the program must never do, and says whether it loaded:
// exit code 0 if it did, 1 if not. The planted-DLL scenario runs it beside the planted DLLs
// first, to show that the loader takes a DLL from a program's folder under the scenario's
// settings, so that a clean result for the program means something.
#include <windows.h>

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return 2;
  return LoadLibraryW(argv[1]) ? 0 : 1;
}
