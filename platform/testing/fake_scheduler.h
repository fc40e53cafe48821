// Virtual time for tests and headless runs: nothing happens until the test advances the clock.
#pragma once

#include <cstddef>

#include "platform/deadline_queue.h"
#include "platform/scheduler.h"

namespace platform {

class FakeScheduler final : public Scheduler {
 public:
  TimePoint Now() const override { return now_; }
  TaskId PostAt(TimePoint deadline, std::function<void()> task) override {
    return queue_.Post(now_, deadline, std::move(task));
  }
  void Cancel(TaskId id) override { queue_.Cancel(id); }

  // Moves time forward by `d`, running every task that falls due on the way in the queue's
  // order, each with Now() at its deadline; includes tasks posted on the way.
  void AdvanceBy(Duration d) { AdvanceTo(now_ + d); }
  void AdvanceTo(TimePoint t);
  // Time passes with the loop busy (inside a task): nothing runs, tasks that fall due run late.
  void Stall(Duration d) { now_ += d; }
  // Runs the next pending task, whenever it is due; false if none is pending.
  bool RunNext();

  std::size_t PendingCount() const { return queue_.Size(); }
  // Deadline of the earliest pending task; TimePoint::max() when none.
  TimePoint NextDeadline() const { return queue_.NextDeadline(); }

 private:
  void Run(DeadlineQueue::Due due);

  TimePoint now_{};
  DeadlineQueue queue_;
};

}  // namespace platform
