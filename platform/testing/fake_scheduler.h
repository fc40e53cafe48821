// Virtual time for tests and headless runs: nothing happens until the test advances the clock.
// The queue and the wake-up are the real schedulers' own (QueuedScheduler); only the clock and
// the timer are the test's: advancing time is the timer firing.
#pragma once

#include "platform/queued_scheduler.h"

namespace platform {

class FakeScheduler final : public QueuedScheduler {
 public:
  TimePoint Now() const override { return now_; }

  // Moves time forward by `d`, running every task that falls due on the way in the queue's
  // order, each with Now() at its deadline; includes tasks posted on the way.
  void AdvanceBy(Duration d) { AdvanceTo(now_ + d); }
  void AdvanceTo(TimePoint t);
  // Time passes with the loop busy (inside a task): nothing runs, tasks that fall due run late.
  void Stall(Duration d) { now_ += d; }
  // Runs the next pending task, whenever it is due; false if none is pending.
  bool RunNext();

 protected:
  // No native timer: whoever advances the clock wakes the loop.
  void Arm(TimePoint /*deadline*/) override {}
  void Disarm() override {}

 private:
  // The clock reaches the earliest deadline (a stalled loop may have left it past it already)
  // and the loop wakes.
  void WakeForNext();

  TimePoint now_{};
};

}  // namespace platform
