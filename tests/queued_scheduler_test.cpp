// What every queued scheduler does with its native timer: the Qt and Win32 ones and the fake
// share this code, so a backend's own test only checks how it arms its timer. The order of the
// tasks is the queue's (deadline_queue_test).
#include "platform/queued_scheduler.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using platform::QueuedScheduler;
using TimePoint = QueuedScheduler::TimePoint;

constexpr TimePoint kT0 = TimePoint(1h);

// A timer that only records how it is armed, on a clock the test sets.
class RecordingScheduler final : public QueuedScheduler {
 public:
  TimePoint Now() const override { return now; }

  TimePoint now = kT0;
  // Where the timer is armed for; nullopt while disarmed.
  std::optional<TimePoint> armed;
  int arm_calls = 0;

 protected:
  void Arm(TimePoint deadline) override {
    armed = deadline;
    ++arm_calls;
  }
  void Disarm() override { armed.reset(); }
};

TEST(QueuedScheduler, TheTimerFollowsTheEarliestPendingDeadline) {
  RecordingScheduler s;
  EXPECT_FALSE(s.armed);
  const auto late = s.PostAt(kT0 + 50ms, [] {});
  EXPECT_EQ(s.armed, kT0 + 50ms);
  const auto early = s.PostAt(kT0 + 20ms, [] {});
  EXPECT_EQ(s.armed, kT0 + 20ms);
  s.PostAt(kT0 + 30ms, [] {});
  EXPECT_EQ(s.armed, kT0 + 20ms) << "a later task must not delay the earlier one";
  s.Cancel(early);
  EXPECT_EQ(s.armed, kT0 + 30ms);
  s.Cancel(late);
  EXPECT_EQ(s.armed, kT0 + 30ms);
  EXPECT_EQ(s.PendingCount(), 1u);
  EXPECT_EQ(s.NextDeadline(), kT0 + 30ms);
}

TEST(QueuedScheduler, APastDeadlineArmsForNowAndNothingRunsInsideThePost) {
  RecordingScheduler s;
  bool ran = false;
  s.PostAt(kT0 - 1s, [&] { ran = true; });
  EXPECT_FALSE(ran);
  EXPECT_EQ(s.armed, kT0);
}

TEST(QueuedScheduler, CancellingTheLastTaskDisarmsAndAStaleIdTouchesNothing) {
  RecordingScheduler s;
  const auto id = s.PostAt(kT0 + 10ms, [] {});
  s.Cancel(id);
  EXPECT_FALSE(s.armed);
  EXPECT_EQ(s.PendingCount(), 0u);
  const auto kept = s.PostAt(kT0 + 40ms, [] {});
  const int arms = s.arm_calls;
  s.Cancel(id);        // already cancelled
  s.Cancel(kept + 9);  // never handed out
  EXPECT_EQ(s.arm_calls, arms) << "nothing changed, so nothing is re-armed";
  EXPECT_EQ(s.armed, kT0 + 40ms);
}

TEST(QueuedScheduler, AWakeUpBeforeTheDeadlineRunsNothingAndReArms) {
  RecordingScheduler s;
  bool ran = false;
  s.PostAt(kT0 + 10ms, [&] { ran = true; });
  s.now = kT0 + 10ms - 1ns;
  EXPECT_FALSE(s.RunDueTask());
  EXPECT_FALSE(ran);
  EXPECT_EQ(s.armed, kT0 + 10ms);
  s.now = kT0 + 10ms;
  EXPECT_TRUE(s.RunDueTask());
  EXPECT_TRUE(ran);
  EXPECT_FALSE(s.armed);
}

// One task a wake-up, and the timer is already armed for the next one while a task runs, so a
// task that stops the loop or never returns to it leaves the timer right.
TEST(QueuedScheduler, AWakeUpRunsOneDueTaskWithTheTimerArmedForTheNext) {
  RecordingScheduler s;
  std::vector<std::string> seen;
  auto note = [&](const char* name) {
    return [&s, &seen, name] {
      seen.push_back(std::string(name) + (s.armed ? " armed" : " disarmed"));
    };
  };
  s.PostAt(kT0 + 10ms, note("a"));
  s.PostAt(kT0 + 20ms, note("b"));
  s.now = kT0 + 1s;
  EXPECT_TRUE(s.RunDueTask());
  EXPECT_EQ(seen, (std::vector<std::string>{"a armed"}));
  EXPECT_EQ(s.armed, kT0 + 20ms);
  EXPECT_TRUE(s.RunDueTask());
  EXPECT_EQ(seen, (std::vector<std::string>{"a armed", "b disarmed"}));
  EXPECT_FALSE(s.RunDueTask()) << "nothing left";
  EXPECT_FALSE(s.armed);
}

TEST(QueuedScheduler, ATaskThatPostsOrCancelsReArmsFromInsideTheWakeUp) {
  RecordingScheduler s;
  const auto later = s.PostAt(kT0 + 1h, [] {});
  s.PostAt(kT0, [&] {
    s.Cancel(later);
    s.PostAt(s.Now() + 5ms, [] {});
  });
  EXPECT_TRUE(s.RunDueTask());
  EXPECT_EQ(s.armed, kT0 + 5ms);
  EXPECT_EQ(s.PendingCount(), 1u);
}

}  // namespace
