// Baseline: the floor that Wine and the machine give, a bare waitable-timer loop that wakes
// at press + k × 1 s (absolute deadlines, high resolution where the system has it, else a
// 1 ms system tick) and writes k into the label.
#include <windows.h>
// mmsystem.h needs the types of windows.h first.
#include <mmsystem.h>

#include "bare_timer_window.h"

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace {

HANDLE timer = nullptr;
LONGLONG frequency = 1;
LONGLONG pressed = 0;
int count = 0;

LONGLONG Now() {
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

void ArmNext() {
  const LONGLONG due = pressed + (count + 1) * frequency * bare::kPeriodMs / 1000;
  const LONGLONG wait_100ns = (due - Now()) * 10'000'000 / frequency;
  LARGE_INTEGER relative{};
  relative.QuadPart = -(wait_100ns > 1 ? wait_100ns : 1);
  SetWaitableTimer(timer, &relative, 0, nullptr, nullptr, FALSE);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  LARGE_INTEGER f{};
  QueryPerformanceFrequency(&f);
  frequency = f.QuadPart;
  timer = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                 TIMER_ALL_ACCESS);
  if (!timer) {
    timer = CreateWaitableTimerW(nullptr, FALSE, nullptr);
    timeBeginPeriod(1);
  }
  bare::CreateTimerWindow(
      L"bare waitable timer",
      [](HWND) {
        pressed = Now();
        count = 0;
        bare::ShowCount(count);
        ArmNext();
      },
      [](HWND, UINT, WPARAM) { return false; });
  for (;;) {
    const DWORD woken =
        MsgWaitForMultipleObjectsEx(1, &timer, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (woken == WAIT_OBJECT_0) {
      ++count;
      bare::ShowCount(count);
      ArmNext();
      continue;
    }
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) return 0;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
}
