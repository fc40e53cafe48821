/*
 * Asks ntdll's RtlGetVersion for the major, minor and build numbers, and returns an empty
 * WindowsVersion when the function is missing or its status is not zero.
 */
#include "platform/win32/win32_windows_version.h"

#include <windows.h>

#include "platform/win32/win32_system_library.h"

namespace platform::win32 {

WindowsVersion RunningWindowsVersion() {
  using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOW*);
  const SystemLibrary ntdll(L"ntdll.dll");
  const auto rtl_get_version = ntdll.Function<RtlGetVersionFn>("RtlGetVersion");
  OSVERSIONINFOW info{};
  // RtlGetVersion tells from this size which structure it was given, so it is set before the call.
  info.dwOSVersionInfoSize = sizeof info;
  if (!rtl_get_version || rtl_get_version(&info) != 0) return {};
  return {info.dwMajorVersion, info.dwMinorVersion, info.dwBuildNumber};
}

}  // namespace platform::win32
