// The event loop's clock and delayed calls on Qt: the tasks wait in a DeadlineQueue, and one
// precise single-shot QTimer is armed for the earliest deadline. Nothing is armed while no task
// is pending, so a stopped TTimer never wakes the process.
#pragma once

#include <QObject>
#include <QTimer>
#include <cstddef>
#include <functional>

#include "platform/deadline_queue.h"
#include "platform/scheduler.h"

namespace platform::qt {

class QtScheduler final : public QObject, public Scheduler {
  Q_OBJECT

 public:
  using Clock = std::function<TimePoint()>;

  // `clock` defaults to the steady clock; tests pass their own to see an early wake-up.
  explicit QtScheduler(Clock clock = {}, QObject* parent = nullptr);

  TimePoint Now() const override;
  TaskId PostAt(TimePoint deadline, std::function<void()> task) override;
  void Cancel(TaskId id) override;

  // Whether the QTimer is armed; false exactly when no task is pending.
  bool Armed() const { return timer_.isActive(); }
  // How long the armed QTimer waits, in whole milliseconds.
  int ArmedForMs() const { return timer_.interval(); }
  std::size_t PendingCount() const { return queue_.Size(); }

 private:
  void Rearm();
  void RunDue();

  Clock clock_;
  QTimer timer_;
  DeadlineQueue queue_;
};

}  // namespace platform::qt
