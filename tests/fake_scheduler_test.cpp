#include <gtest/gtest.h>

#include <string>

#include "platform/fake_scheduler.h"

namespace {

using namespace std::chrono_literals;

TEST(FakeScheduler, RunsDueTasksInDeadlineThenPostingOrderWithNowAtTheirDeadline) {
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
  s.PostAt(t0 + 20ms, note('c'));
  const auto cancelled = s.PostAt(t0 + 15ms, note('x'));
  s.Cancel(cancelled);
  // A task posted while advancing that is already due runs in the same advance.
  s.PostAt(t0 + 5ms, [&] { s.PostAt(s.Now() + 1ms, note('d')); });
  s.AdvanceBy(19ms);
  EXPECT_EQ(log, "d6a10");
  EXPECT_EQ(s.Now() - t0, 19ms);
  s.AdvanceBy(1ms);
  EXPECT_EQ(log, "d6a10b20c20");
  EXPECT_EQ(s.PendingCount(), 0u);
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
