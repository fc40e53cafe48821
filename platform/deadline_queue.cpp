/*
 * Keeps tasks in a map sorted by deadline and then id, so the first entry is the next to run. Ids
 * only rise, which makes equal deadlines come out in posting order.
 */
#include "platform/deadline_queue.h"

#include <algorithm>

namespace platform {

DeadlineQueue::TaskId DeadlineQueue::Post(TimePoint now, TimePoint deadline, Task task) {
  const TaskId id = next_id_++;
  tasks_.emplace(Key{std::max(deadline, now), id}, std::move(task));
  return id;
}

bool DeadlineQueue::Cancel(TaskId id) {
  // A timer keeps at most one task pending: a scan is cheaper than a second index.
  return std::erase_if(tasks_, [id](const auto& entry) { return entry.first.second == id; }) > 0;
}

DeadlineQueue::TimePoint DeadlineQueue::NextDeadline() const {
  return tasks_.empty() ? TimePoint::max() : tasks_.begin()->first.first;
}

std::optional<DeadlineQueue::Due> DeadlineQueue::TakeDue(TimePoint now) {
  if (tasks_.empty() || tasks_.begin()->first.first > now) return std::nullopt;
  return TakeFirst();
}

std::optional<DeadlineQueue::Due> DeadlineQueue::TakeFirst() {
  if (tasks_.empty()) return std::nullopt;
  // Keys and tasks in the map stay put until the node is extracted; the task can then be moved out
  // instead of copied.
  auto node = tasks_.extract(tasks_.begin());
  return Due{node.key().first, std::move(node.mapped())};
}

}  // namespace platform
