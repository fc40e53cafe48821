/*
 * Steps the virtual clock from one pending deadline to the next, running each task through
 * RunDueTask.
 */
#include "platform/testing/fake_scheduler.h"

#include <algorithm>

namespace platform {

void FakeScheduler::AdvanceTo(TimePoint t) {
  while (PendingCount() > 0 && NextDeadline() <= t) WakeForNext();
  // A task may have stalled the clock past `t`; time must not go back.
  now_ = std::max(now_, t);
}

bool FakeScheduler::RunNext() {
  if (PendingCount() == 0) return false;
  WakeForNext();
  return true;
}

void FakeScheduler::WakeForNext() {
  now_ = std::max(now_, NextDeadline());
  RunDueTask();
}

}  // namespace platform
