// The UI thread's clock and delayed calls. Now() reads the performance counter; the tasks wait
// in a DeadlineQueue, and its earliest deadline arms one waitable timer (high resolution where
// Windows has it), which the event loop waits on beside its messages. With nothing pending the
// timer is disarmed, so an idle program wakes for nothing.
#pragma once

#include <windows.h>

#include <functional>

#include "platform/deadline_queue.h"
#include "platform/scheduler.h"

namespace platform::win32 {

class Win32Scheduler final : public Scheduler {
 public:
  Win32Scheduler();
  ~Win32Scheduler() override;
  Win32Scheduler(const Win32Scheduler&) = delete;
  Win32Scheduler& operator=(const Win32Scheduler&) = delete;

  TimePoint Now() const override;
  TaskId PostAt(TimePoint deadline, std::function<void()> task) override;
  void Cancel(TaskId id) override;

  // Signalled when the earliest task may be due; the event loop waits on it.
  HANDLE WakeHandle() const { return timer_; }
  // Runs the earliest task if it is due (one event, like one message), then rearms.
  void RunDueTask();

  // A modal loop of Windows' own (moving, sizing, a menu) waits on no handle of ours but
  // dispatches WM_TIMER: while one runs on `window`, the due tasks are polled from there.
  void EnterModalLoop(HWND window);
  void ExitModalLoop(HWND window);
  // Runs the due task for the poll's WM_TIMER; false for any other timer message.
  bool OnTimerMessage(WPARAM timer_id);

 private:
  void Rearm();
  void SetFineResolution(bool fine);

  HANDLE timer_ = nullptr;
  bool high_resolution_ = false;  // the timer itself is precise; no need for timeBeginPeriod
  bool fine_resolution_on_ = false;
  LARGE_INTEGER frequency_{};
  DeadlineQueue queue_;
};

}  // namespace platform::win32
