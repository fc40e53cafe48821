// A periodic timer on the UI thread with the platform's rules:
// - setting Interval or Enabled to the value it has changes nothing (a running period goes on);
// - enabling starts a period: the first tick one full Interval later, then one every Interval;
// - a new Interval while enabled restarts the period; while disabled it is only stored;
// - disabling stops at once: no tick follows, not even one already due, also when disabled
//   from inside its own OnTimer;
// - Interval 0 gives no ticks.
// Ticks fall at start + k × Interval, counted from the start of the period, so lateness of one
// tick never delays the next. A tick that is more than a period late is delivered once, and the
// ticks it missed are dropped (as the platform's timer messages coalesce).
#pragma once

#include <cstdint>

#include "platform/component.h"
#include "platform/scheduler.h"

namespace platform {

class TTimer final : public TComponent {
 public:
  // Created enabled at 1000 ms, so it starts its first period at once. `scheduler` is
  // borrowed and must outlive the timer.
  TTimer(std::string name, Scheduler& scheduler)
      : TComponent(std::move(name)), scheduler_(scheduler) {
    StartPeriod();
  }
  ~TTimer() override { Disarm(); }

  std::uint32_t Interval() const { return interval_ms_; }
  void SetInterval(std::uint32_t ms);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  TNotifyEvent OnTimer;

  // Whether a tick is scheduled now (false while stopped or at Interval 0).
  bool Armed() const { return armed_; }
  // When the next tick is due; meaningful only while Armed().
  Scheduler::TimePoint NextDue() const { return next_due_; }

 private:
  void StartPeriod();
  void Arm(Scheduler::TimePoint due);
  void Disarm();
  void Fire(std::uint64_t generation);

  Scheduler& scheduler_;  // borrowed
  std::uint32_t interval_ms_ = 1000;
  bool enabled_ = true;
  bool armed_ = false;
  Scheduler::TaskId task_ = 0;
  std::uint64_t generation_ = 0;  // bumped on every disarm, so a stale task is a no-op
  Scheduler::TimePoint period_start_{};
  std::uint64_t ticks_in_period_ = 0;
  Scheduler::TimePoint next_due_{};
};

}  // namespace platform
