#include "platform/qt/qt_scheduler.h"

#include <chrono>

namespace platform::qt {

QtScheduler::QtScheduler(Clock clock, QObject* parent) : QObject(parent), clock_(std::move(clock)) {
  timer_.setSingleShot(true);
  // A coarse timer may fire up to 5 % early or late; ticks must come at their deadline.
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &QtScheduler::RunDue);
}

Scheduler::TimePoint QtScheduler::Now() const {
  if (clock_) return clock_();
  return std::chrono::time_point_cast<Duration>(std::chrono::steady_clock::now());
}

Scheduler::TaskId QtScheduler::PostAt(TimePoint deadline, std::function<void()> task) {
  const TaskId id = queue_.Post(Now(), deadline, std::move(task));
  Rearm();
  return id;
}

void QtScheduler::Cancel(TaskId id) {
  if (queue_.Cancel(id)) Rearm();
}

void QtScheduler::Rearm() {
  if (queue_.Empty()) {
    timer_.stop();
    return;
  }
  const Duration remaining = queue_.NextDeadline() - Now();
  // QTimer counts whole milliseconds and the loop's own wait rounds up as well: arm for the
  // whole milliseconds left, and RunDue re-arms for the last fraction (a zero-length wait), so a
  // task runs within a fraction of a millisecond of its deadline and never before it.
  const auto ms = remaining <= Duration::zero()
                      ? std::chrono::milliseconds::zero()
                      : std::chrono::floor<std::chrono::milliseconds>(remaining);
  timer_.start(ms);
}

void QtScheduler::RunDue() {
  // One task per wake-up: each is its own event, so whatever it does (stopping the loop
  // included) takes effect before the next due task is dispatched. A wake-up before the
  // deadline takes nothing and only re-arms.
  auto due = queue_.TakeDue(Now());
  Rearm();
  if (due) due->task();
}

}  // namespace platform::qt
