// A scheduler whose tasks wait in a DeadlineQueue and which wakes by one native timer, armed
// for the earliest deadline. What every such scheduler does with its queue is written here
// once: posting, cancelling, and the wake-up that takes one due task, re-arms and runs it. A
// backend only says what time it is and how to arm and disarm its timer.
#pragma once

#include <cstddef>
#include <functional>

#include "platform/deadline_queue.h"
#include "platform/scheduler.h"

namespace platform {

class QueuedScheduler : public Scheduler {
 public:
  TaskId PostAt(TimePoint deadline, std::function<void()> task) final;
  void Cancel(TaskId id) final;

  // The wake-up: takes the earliest task if it is due at Now(), arms the timer for the task
  // after it, then runs it. One task a wake-up, so whatever it does (stopping the loop
  // included) takes effect before the next one is dispatched. A wake-up before the deadline
  // takes nothing and only re-arms. Returns whether a task ran.
  bool RunDueTask();

  std::size_t PendingCount() const { return queue_.Size(); }
  // The earliest pending deadline; TimePoint::max() when nothing is pending.
  TimePoint NextDeadline() const { return queue_.NextDeadline(); }

 protected:
  // The native timer: wake the loop at `deadline`, which may have passed already (then as soon
  // as it can), or never. Called after every change to the queue.
  virtual void Arm(TimePoint deadline) = 0;
  virtual void Disarm() = 0;

 private:
  void Rearm();

  DeadlineQueue queue_;
};

}  // namespace platform
