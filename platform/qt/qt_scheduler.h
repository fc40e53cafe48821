// The event loop's clock and delayed calls on Qt: one precise single-shot QTimer armed for the
// earliest pending deadline. Nothing is armed while no task is pending, so a stopped TTimer never
// wakes the process.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <map>
#include <utility>

#include "platform/scheduler.h"

namespace platform {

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
  std::size_t PendingCount() const { return tasks_.size(); }

 private:
  void Rearm();
  void RunDue();

  using Key = std::pair<TimePoint, TaskId>;
  Clock clock_;
  QTimer timer_;
  TaskId next_id_ = 1;
  std::map<Key, std::function<void()>> tasks_;
};

}  // namespace platform
