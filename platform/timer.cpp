#include "platform/timer.h"

namespace platform {

void TTimer::SetInterval(std::uint32_t ms) {
  if (ms == interval_ms_) return;
  interval_ms_ = ms;
  if (enabled_) StartPeriod();
}

void TTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (enabled_) {
    StartPeriod();
  } else {
    Disarm();
  }
}

void TTimer::StartPeriod() {
  Disarm();
  if (interval_ms_ == 0) return;
  period_start_ = scheduler_.Now();
  ticks_in_period_ = 1;
  Arm(period_start_ + std::chrono::milliseconds(interval_ms_));
}

void TTimer::Arm(Scheduler::TimePoint due) {
  next_due_ = due;
  armed_ = true;
  const std::uint64_t generation = generation_;
  task_ = scheduler_.PostAt(due, [this, generation] { Fire(generation); });
}

void TTimer::Disarm() {
  ++generation_;
  if (armed_) scheduler_.Cancel(task_);
  armed_ = false;
}

void TTimer::Fire(std::uint64_t generation) {
  if (generation != generation_ || !enabled_ || !armed_) return;
  armed_ = false;
  // Schedule the next tick before the handler runs, so that whatever the handler does to the
  // timer (stop it, change its interval) acts on a timer in its steady state.
  const auto period = std::chrono::milliseconds(interval_ms_);
  const auto now = scheduler_.Now();
  std::uint64_t next = ticks_in_period_ + 1;
  if (now >= period_start_ + period * static_cast<std::int64_t>(next)) {
    next = static_cast<std::uint64_t>((now - period_start_) / period) + 1;
  }
  ticks_in_period_ = next;
  Arm(period_start_ + period * static_cast<std::int64_t>(next));
  if (OnTimer) OnTimer(this);
}

}  // namespace platform
