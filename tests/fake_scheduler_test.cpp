// The fake clock's own part: how advancing virtual time runs the queue's tasks.
#include "platform/testing/fake_scheduler.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::chrono_literals;

TEST(FakeScheduler, AnAdvanceRunsTasksDueOnTheWayWithNowAtTheirDeadline) {
  platform::FakeScheduler s;
  const auto t0 = s.Now();
  std::string log;
  auto note = [&](char c) {
    return [&, c] {
      log += c;
      log += std::to_string((s.Now() - t0) / 1ms);
    };
  };
  s.PostAt(t0 + 20ms, note('b'));
  s.PostAt(t0 + 10ms, note('a'));
  // A task posted while advancing that is already due runs in the same advance.
  s.PostAt(t0 + 5ms, [&] { s.PostAt(s.Now() + 1ms, note('d')); });
  s.AdvanceBy(19ms);
  EXPECT_EQ(log, "d6a10");
  EXPECT_EQ(s.Now() - t0, 19ms);
  s.AdvanceBy(1ms);
  EXPECT_EQ(log, "d6a10b20");
  EXPECT_EQ(s.PendingCount(), 0u);
}

TEST(FakeScheduler, AStalledLoopRunsLateTasksAtTheStallsEndNotAtTheirDeadline) {
  platform::FakeScheduler s;
  const auto t0 = s.Now();
  std::chrono::nanoseconds ran_at{};
  s.PostAt(t0 + 10ms, [&] { ran_at = s.Now() - t0; });
  s.Stall(25ms);
  EXPECT_EQ(ran_at, 0ms);
  EXPECT_TRUE(s.RunNext());
  EXPECT_EQ(ran_at, 25ms);
  EXPECT_FALSE(s.RunNext());
}

TEST(FakeScheduler, APastDeadlineRunsAtTheNextAdvanceNotInsidePost) {
  platform::FakeScheduler s;
  s.AdvanceBy(1s);
  bool ran = false;
  s.PostAt(s.Now() - 500ms, [&] { ran = true; });
  EXPECT_FALSE(ran);
  EXPECT_EQ(s.NextDeadline(), s.Now());
  s.AdvanceBy(0ms);
  EXPECT_TRUE(ran);
}

}  // namespace
