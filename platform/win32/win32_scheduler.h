// The UI thread's clock and delayed calls. Now() reads the performance counter; the tasks wait
// in the QueuedScheduler's queue, and its earliest deadline arms one waitable timer (high
// resolution where Windows has it), which the event loop waits on beside its messages. With
// nothing pending the timer is disarmed, so an idle program wakes for nothing.
#pragma once

#include <windows.h>

#include "platform/queued_scheduler.h"
#include "platform/win32/win32_unique_handle.h"

namespace platform::win32 {

class Win32Scheduler final : public QueuedScheduler {
 public:
  Win32Scheduler();
  ~Win32Scheduler() override;
  Win32Scheduler(const Win32Scheduler&) = delete;
  Win32Scheduler& operator=(const Win32Scheduler&) = delete;

  TimePoint Now() const override;

  // Signalled when the earliest task may be due; the event loop waits on it and then calls
  // RunDueTask (one task, like one message).
  HANDLE WakeHandle() const { return timer_.Get(); }

  // A modal loop of Windows' own (moving, sizing, a menu) waits on no handle of ours but
  // dispatches WM_TIMER: while one runs on `window`, the due tasks are polled from there.
  void EnterModalLoop(HWND window);
  void ExitModalLoop(HWND window);
  // Runs the due task for the poll's WM_TIMER; false for any other timer message.
  bool OnTimerMessage(WPARAM timer_id);

 protected:
  void Arm(TimePoint deadline) override;
  void Disarm() override;

 private:
  void SetFineResolution(bool fine);

  UniqueKernelHandle timer_;
  bool high_resolution_ = false;  // the timer itself is precise; no need for timeBeginPeriod
  bool fine_resolution_on_ = false;
  LARGE_INTEGER frequency_{};
};

}  // namespace platform::win32
