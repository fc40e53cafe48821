// The event loop's clock and delayed calls on Qt: the tasks wait in the QueuedScheduler's
// queue, and one precise single-shot QTimer is armed for the earliest deadline. Nothing is
// armed while no task is pending, so a stopped TTimer never wakes the process.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

#include "platform/queued_scheduler.h"

namespace platform::qt {

class QtScheduler final : public QObject, public QueuedScheduler {
  Q_OBJECT

 public:
  // What Now() reads.
  using NowSource = std::function<TimePoint()>;

  // `now_source` defaults to the steady clock; tests pass their own to see an early wake-up.
  explicit QtScheduler(NowSource now_source = {}, QObject* parent = nullptr);

  TimePoint Now() const override;

  // Whether the QTimer is armed; false exactly when no task is pending.
  bool Armed() const { return timer_.isActive(); }
  // How long the armed QTimer waits, in whole milliseconds.
  int ArmedForMs() const { return timer_.interval(); }

 protected:
  void Arm(TimePoint deadline) override;
  void Disarm() override { timer_.stop(); }

 private:
  NowSource now_source_;
  QTimer timer_;
};

}  // namespace platform::qt
