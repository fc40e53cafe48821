// The event loop's clock and delayed calls, as the timer model sees them. The Qt and Win32
// backends implement it on their event loops; tests use FakeScheduler and virtual time.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace platform {

class Scheduler {
 public:
  using Duration = std::chrono::nanoseconds;
  // Time since an arbitrary, fixed origin; monotonic.
  using TimePoint = std::chrono::time_point<std::chrono::steady_clock, Duration>;
  using TaskId = std::uint64_t;

  virtual ~Scheduler() = default;

  virtual TimePoint Now() const = 0;
  // Runs `task` on the UI thread, from the event loop, at `deadline` or as soon after as the
  // loop gets to it. Never runs it inside the call. Returns an id never handed out before.
  virtual TaskId PostAt(TimePoint deadline, std::function<void()> task) = 0;
  // After this, the task never runs. Unknown or finished ids are ignored.
  virtual void Cancel(TaskId id) = 0;
};

}  // namespace platform
