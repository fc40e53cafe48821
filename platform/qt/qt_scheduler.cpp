#include "platform/qt/qt_scheduler.h"

#include <chrono>

namespace platform::qt {

QtScheduler::QtScheduler(NowSource now_source, QObject* parent)
    : QObject(parent), now_source_(std::move(now_source)) {
  timer_.setSingleShot(true);
  // A coarse timer may fire up to 5 % early or late; ticks must come at their deadline.
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, [this] { RunDueTask(); });
}

Scheduler::TimePoint QtScheduler::Now() const {
  if (now_source_) return now_source_();
  return std::chrono::time_point_cast<Duration>(std::chrono::steady_clock::now());
}

void QtScheduler::Arm(TimePoint deadline) {
  const Duration remaining = deadline - Now();
  // QTimer counts whole milliseconds and the loop's own wait rounds up as well: arm for the
  // whole milliseconds left, and the wake-up re-arms for the last fraction (a zero-length
  // wait), so a task runs within a fraction of a millisecond of its deadline and never before.
  const auto ms = remaining <= Duration::zero()
                      ? std::chrono::milliseconds::zero()
                      : std::chrono::floor<std::chrono::milliseconds>(remaining);
  timer_.start(ms);
}

}  // namespace platform::qt
