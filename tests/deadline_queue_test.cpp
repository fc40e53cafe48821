// The order every scheduler runs its tasks in, whichever backend arms the timer.
#include "platform/deadline_queue.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::chrono_literals;
using platform::DeadlineQueue;
using TimePoint = DeadlineQueue::TimePoint;

constexpr TimePoint kT0 = TimePoint(1h);

// Takes every task due at `now`, running each, and returns what they wrote.
std::string DrainDue(DeadlineQueue& queue, TimePoint now, std::string& log) {
  while (auto due = queue.TakeDue(now)) due->task();
  return log;
}

TEST(DeadlineQueue, TasksRunByDeadlineThenPostingOrderAndNeverEarly) {
  DeadlineQueue queue;
  std::string log;
  auto note = [&log](char c) { return [&log, c] { log += c; }; };
  queue.Post(kT0, kT0 + 20ms, note('b'));
  queue.Post(kT0, kT0 + 10ms, note('a'));
  queue.Post(kT0, kT0 + 20ms, note('c'));
  queue.Post(kT0, kT0 + 30ms, note('d'));
  EXPECT_EQ(queue.NextDeadline(), kT0 + 10ms);
  EXPECT_EQ(DrainDue(queue, kT0 + 10ms - 1ns, log), "");
  EXPECT_EQ(DrainDue(queue, kT0 + 10ms, log), "a");
  EXPECT_EQ(DrainDue(queue, kT0 + 29ms, log), "abc");
  EXPECT_EQ(queue.Size(), 1u);
  EXPECT_EQ(DrainDue(queue, kT0 + 1h, log), "abcd");
  EXPECT_TRUE(queue.Empty());
  EXPECT_EQ(queue.NextDeadline(), TimePoint::max());
  EXPECT_FALSE(queue.TakeFirst());
}

TEST(DeadlineQueue, APastDeadlineCountsAsNowAndQueuesBehindTasksAlreadyDue) {
  // The loop was busy: at 50 ms, tasks of 10 and 40 ms are still waiting when a task is posted
  // for 5 ms, long past. It runs after them, never ahead of them, and its deadline reads now.
  DeadlineQueue queue;
  std::string log;
  queue.Post(kT0, kT0 + 40ms, [&] { log += "late"; });
  queue.Post(kT0, kT0 + 10ms, [&] { log += "early,"; });
  const TimePoint now = kT0 + 50ms;
  queue.Post(now, kT0 + 5ms, [&] { log += ",past"; });
  queue.Post(now, now, [&] { log += ",now"; });
  auto first = queue.TakeDue(now);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->deadline, kT0 + 10ms);
  first->task();
  EXPECT_EQ(DrainDue(queue, now, log), "early,late,past,now");
}

TEST(DeadlineQueue, CancelRemovesOnlyItsOwnPendingTask) {
  DeadlineQueue queue;
  std::string log;
  const auto a = queue.Post(kT0, kT0 + 10ms, [&] { log += 'a'; });
  const auto b = queue.Post(kT0, kT0 + 10ms, [&] { log += 'b'; });
  EXPECT_NE(a, b);
  EXPECT_TRUE(queue.Cancel(a));
  EXPECT_FALSE(queue.Cancel(a)) << "cancelled twice";
  EXPECT_FALSE(queue.Cancel(b + 100)) << "never handed out";
  EXPECT_EQ(DrainDue(queue, kT0 + 10ms, log), "b");
  EXPECT_FALSE(queue.Cancel(b)) << "already taken";
}

TEST(DeadlineQueue, IdsAreNeverHandedOutTwice) {
  DeadlineQueue queue;
  const auto first = queue.Post(kT0, kT0, [] {});
  queue.TakeFirst();
  const auto second = queue.Post(kT0, kT0, [] {});
  queue.Cancel(second);
  const auto third = queue.Post(kT0, kT0, [] {});
  EXPECT_NE(first, second);
  EXPECT_NE(second, third);
  EXPECT_NE(first, third);
  // A stale id of a task taken earlier cancels nothing that came later.
  EXPECT_FALSE(queue.Cancel(first));
  EXPECT_EQ(queue.Size(), 1u);
}

TEST(DeadlineQueue, TakeFirstIgnoresTheDeadline) {
  DeadlineQueue queue;
  queue.Post(kT0, kT0 + 1h, [] {});
  EXPECT_FALSE(queue.TakeDue(kT0));
  auto first = queue.TakeFirst();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->deadline, kT0 + 1h);
}

}  // namespace
