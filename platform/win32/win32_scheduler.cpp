#include "platform/win32/win32_scheduler.h"

#include <algorithm>

#include "platform/win32/win32_system_library.h"

namespace platform::win32 {

namespace {

// Windows 10 1803 and later; older systems reject the flag and get a normal timer.
#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

constexpr UINT kFinePeriodMs = 1;
constexpr UINT_PTR kModalLoopTimer = 1;
constexpr UINT kModalLoopPollMs = USER_TIMER_MINIMUM;

// timeBeginPeriod or timeEndPeriod from winmm, loaded from the system directory on first use.
// Only systems without the high-resolution timer (before Windows 10 1803) need it, and loading
// winmm at start-up costs every system a few more DLLs (ole32, msacm32 and theirs).
using TimePeriodFn = UINT(WINAPI*)(UINT);
TimePeriodFn WinmmFunction(const char* name) {
  static const SystemLibrary winmm(L"winmm.dll");
  return winmm.Function<TimePeriodFn>(name);
}

}  // namespace

Win32Scheduler::Win32Scheduler() {
  QueryPerformanceFrequency(&frequency_);
  timer_.Reset(CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                      TIMER_ALL_ACCESS));
  high_resolution_ = static_cast<bool>(timer_);
  if (!timer_) timer_.Reset(CreateWaitableTimerW(nullptr, FALSE, nullptr));
}

Win32Scheduler::~Win32Scheduler() {
  SetFineResolution(false);
}

Scheduler::TimePoint Win32Scheduler::Now() const {
  LARGE_INTEGER count{};
  QueryPerformanceCounter(&count);
  // Whole seconds and the remainder apart, so the nanoseconds never overflow.
  const long long freq = frequency_.QuadPart > 0 ? frequency_.QuadPart : 1;
  const long long seconds = count.QuadPart / freq;
  const long long rest = count.QuadPart % freq;
  return TimePoint(Duration(seconds * 1'000'000'000LL + rest * 1'000'000'000LL / freq));
}

void Win32Scheduler::EnterModalLoop(HWND window) {
  SetTimer(window, kModalLoopTimer, kModalLoopPollMs, nullptr);
}

void Win32Scheduler::ExitModalLoop(HWND window) {
  KillTimer(window, kModalLoopTimer);
}

bool Win32Scheduler::OnTimerMessage(WPARAM timer_id) {
  if (timer_id != kModalLoopTimer) return false;
  RunDueTask();
  return true;
}

void Win32Scheduler::Disarm() {
  if (!timer_) return;
  CancelWaitableTimer(timer_.Get());
  SetFineResolution(false);
}

void Win32Scheduler::Arm(TimePoint deadline) {
  if (!timer_) return;
  SetFineResolution(true);
  const Duration wait = std::max(Duration::zero(), deadline - Now());
  // Relative due times are negative, in 100 ns units; round up so we never wake early.
  LARGE_INTEGER due{};
  due.QuadPart = -std::max<long long>(1, (wait.count() + 99) / 100);
  SetWaitableTimer(timer_.Get(), &due, 0, nullptr, nullptr, FALSE);
}

void Win32Scheduler::SetFineResolution(bool fine) {
  // A normal waitable timer fires on the system tick (up to 15.6 ms late) unless the tick is
  // shortened while we wait; the high-resolution timer needs no such help.
  if (high_resolution_ || fine == fine_resolution_on_) return;
  if (fine) {
    const auto begin_period = WinmmFunction("timeBeginPeriod");
    fine_resolution_on_ = begin_period && begin_period(kFinePeriodMs) == 0;  // TIMERR_NOERROR
  } else {
    if (const auto end_period = WinmmFunction("timeEndPeriod")) end_period(kFinePeriodMs);
    fine_resolution_on_ = false;
  }
}

}  // namespace platform::win32
