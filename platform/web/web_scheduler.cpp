#include "platform/web/web_scheduler.h"

#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>

#include <chrono>
#include <cmath>

namespace platform::web {

WebScheduler::~WebScheduler() {
  Disarm();
}

Scheduler::TimePoint WebScheduler::Now() const {
  const std::chrono::duration<double, std::milli> since_origin(emscripten_get_now());
  return TimePoint(std::chrono::duration_cast<Duration>(since_origin));
}

void WebScheduler::Stop() {
  stopped_ = true;
  Disarm();
}

void WebScheduler::Arm(TimePoint deadline) {
  Disarm();
  if (stopped_) return;
  // The browser counts whole milliseconds and may round a fraction down: waiting the
  // milliseconds left rounded up never wakes the queue before its deadline. A wake-up that
  // comes early all the same only re-arms (QueuedScheduler::RunDueTask).
  const double remaining_ms = std::chrono::duration<double, std::milli>(deadline - Now()).count();
  const double wait_ms = remaining_ms > 0 ? std::ceil(remaining_ms) : 0;
  timeout_ = emscripten_set_timeout(&WebScheduler::Wake, wait_ms, this);
}

void WebScheduler::Disarm() {
  if (timeout_ != 0) emscripten_clear_timeout(timeout_);
  timeout_ = 0;
}

void WebScheduler::Wake(void* self) {
  auto* scheduler = static_cast<WebScheduler*>(self);
  scheduler->timeout_ = 0;
  if (!scheduler->stopped_) scheduler->RunDueTask();
}

}  // namespace platform::web
