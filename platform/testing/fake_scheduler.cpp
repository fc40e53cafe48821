#include "platform/testing/fake_scheduler.h"

#include <algorithm>

namespace platform {

void FakeScheduler::AdvanceTo(TimePoint t) {
  while (auto due = queue_.TakeDue(t)) Run(std::move(*due));
  now_ = std::max(now_, t);
}

bool FakeScheduler::RunNext() {
  auto first = queue_.TakeFirst();
  if (!first) return false;
  Run(std::move(*first));
  return true;
}

void FakeScheduler::Run(DeadlineQueue::Due due) {
  // A task that stalled the loop may have left time past the next deadline.
  now_ = std::max(now_, due.deadline);
  due.task();
}

}  // namespace platform
