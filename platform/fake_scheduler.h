// Virtual time for tests and headless runs: nothing happens until the test advances the clock.
#pragma once

#include <map>
#include <utility>

#include "platform/scheduler.h"

namespace platform {

class FakeScheduler final : public Scheduler {
 public:
  TimePoint Now() const override { return now_; }
  TaskId PostAt(TimePoint deadline, std::function<void()> task) override;
  void Cancel(TaskId id) override;

  // Moves time forward by `d`, running every task that falls due on the way in (deadline,
  // posting order), each with Now() at its deadline; includes tasks posted on the way.
  void AdvanceBy(Duration d);
  void AdvanceTo(TimePoint t);
  // Time passes with the loop busy (inside a task): nothing runs, tasks that fall due run late.
  void Stall(Duration d) { now_ += d; }
  // Runs the next pending task, whenever it is due; false if none is pending.
  bool RunNext();

  std::size_t PendingCount() const { return tasks_.size(); }
  // Deadline of the earliest pending task; TimePoint::max() when none.
  TimePoint NextDeadline() const;

 private:
  using Key = std::pair<TimePoint, TaskId>;
  TimePoint now_{};
  TaskId next_id_ = 1;
  std::map<Key, std::function<void()>> tasks_;
};

}  // namespace platform
