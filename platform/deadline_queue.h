// The pending delayed calls of an event loop, in the order they run: by deadline, then by
// posting order. Every scheduler keeps its tasks here (the Qt and Win32 ones, and the fake one
// of the tests), so past deadlines and ties behave the same on every backend; a scheduler only
// arms its native timer for NextDeadline().
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "platform/scheduler.h"

namespace platform {

class DeadlineQueue {
 public:
  using TimePoint = Scheduler::TimePoint;
  using TaskId = Scheduler::TaskId;
  using Task = std::function<void()>;

  // Adds `task` for `deadline`. A deadline already past at `now` counts as `now`: the task
  // then runs after every task that fell due before it, never ahead of them. Returns an id
  // never handed out before by this queue.
  TaskId Post(TimePoint now, TimePoint deadline, Task task);
  // Removes the task; false for an unknown id or one already taken.
  bool Cancel(TaskId id);

  bool Empty() const { return tasks_.empty(); }
  std::size_t Size() const { return tasks_.size(); }
  // The earliest deadline; TimePoint::max() when empty.
  TimePoint NextDeadline() const;

  struct Due {
    TimePoint deadline;
    Task task;
  };
  // Takes the first task if its deadline has come at `now`; nothing otherwise. Never early.
  std::optional<Due> TakeDue(TimePoint now);
  // Takes the first task whatever its deadline; nothing when empty.
  std::optional<Due> TakeFirst();

 private:
  using Key = std::pair<TimePoint, TaskId>;
  TaskId next_id_ = 1;
  std::map<Key, Task> tasks_;
};

}  // namespace platform
