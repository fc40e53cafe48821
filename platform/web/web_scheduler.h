// The event loop's clock and delayed calls in a browser: the tasks wait in the QueuedScheduler's
// queue with absolute deadlines on performance.now(), and one setTimeout is armed for the
// earliest of them. Nothing is armed while no task is pending, so an idle page never wakes.
#pragma once

#include "platform/queued_scheduler.h"

namespace platform::web {

class WebScheduler final : public QueuedScheduler {
 public:
  WebScheduler() = default;
  ~WebScheduler() override;
  WebScheduler(const WebScheduler&) = delete;
  WebScheduler& operator=(const WebScheduler&) = delete;

  // performance.now(), which a hidden tab keeps counting.
  TimePoint Now() const override;

  // Disarms for good: after the program has ended, no task runs and nothing is armed again.
  void Stop();
  bool Armed() const { return timeout_ != 0; }

 protected:
  void Arm(TimePoint deadline) override;
  void Disarm() override;

 private:
  static void Wake(void* self);

  long timeout_ = 0;  // the armed setTimeout, 0 for none
  bool stopped_ = false;
};

}  // namespace platform::web
