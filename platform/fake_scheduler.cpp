/*
 * Runs posted tasks against a clock that moves only when told to. Each task leaves the map before
 * it is called, so it may post or cancel others, and the loop looks up the first entry afresh
 * every time.
 */
#include "platform/fake_scheduler.h"

#include <algorithm>

namespace platform {

Scheduler::TaskId FakeScheduler::PostAt(TimePoint deadline, std::function<void()> task) {
  const TaskId id = next_id_++;
  tasks_.emplace(Key{std::max(deadline, now_), id}, std::move(task));
  return id;
}

void FakeScheduler::Cancel(TaskId id) {
  std::erase_if(tasks_, [id](const auto& entry) { return entry.first.second == id; });
}

void FakeScheduler::AdvanceTo(TimePoint t) {
  while (!tasks_.empty() && tasks_.begin()->first.first <= t) {
    auto node = tasks_.extract(tasks_.begin());
    // A task that stalled the loop may have left time past the next deadline.
    now_ = std::max(now_, node.key().first);
    node.mapped()();
  }
  // Time never goes back: when advancing to 10, a task at 5 that stalls for 20 leaves the clock at
  // 25.
  now_ = std::max(now_, t);
}

void FakeScheduler::AdvanceBy(Duration d) {
  AdvanceTo(now_ + d);
}

bool FakeScheduler::RunNext() {
  if (tasks_.empty()) return false;
  auto node = tasks_.extract(tasks_.begin());
  now_ = std::max(now_, node.key().first);
  node.mapped()();
  return true;
}

Scheduler::TimePoint FakeScheduler::NextDeadline() const {
  return tasks_.empty() ? TimePoint::max() : tasks_.begin()->first.first;
}

}  // namespace platform
