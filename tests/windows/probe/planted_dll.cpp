// A DLL that the planted-DLL scenario leaves beside a copy of the program under the name of
// each DLL the program imports or loads. If a loader ever takes it, it leaves a marker beside
// itself (its own path + ".loaded") and refuses to load, so the load shows even where the
// program would go on without the DLL. It imports kernel32 alone, and no C run-time, so that
// it needs none of the names it is planted under but that one.
#include <windows.h>

extern "C" BOOL WINAPI PlantedEntry(HINSTANCE self, DWORD reason, LPVOID /*reserved*/) {
  if (reason != DLL_PROCESS_ATTACH) return TRUE;
  wchar_t path[MAX_PATH + 16] = {};
  const DWORD length = GetModuleFileNameW(self, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return FALSE;
  lstrcatW(path, L".loaded");
  HANDLE marker =
      CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (marker != INVALID_HANDLE_VALUE) CloseHandle(marker);
  return FALSE;
}
