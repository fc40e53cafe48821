/*
 * Keeps one native timer in step with the deadline queue by calling Rearm after the queue changes.
 */
#include "platform/queued_scheduler.h"

#include <utility>

namespace platform {

Scheduler::TaskId QueuedScheduler::PostAt(TimePoint deadline, std::function<void()> task) {
  const TaskId id = queue_.Post(Now(), deadline, std::move(task));
  Rearm();
  return id;
}

void QueuedScheduler::Cancel(TaskId id) {
  if (queue_.Cancel(id)) Rearm();
}

bool QueuedScheduler::RunDueTask() {
  auto due = queue_.TakeDue(Now());
  // Comes before the task runs, so anything the task posts or cancels adjusts a timer already set.
  Rearm();
  if (!due) return false;
  due->task();
  return true;
}

void QueuedScheduler::Rearm() {
  if (queue_.Empty()) {
    Disarm();
  } else {
    Arm(queue_.NextDeadline());
  }
}

}  // namespace platform
