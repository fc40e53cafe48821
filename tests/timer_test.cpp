/*
 * Runs a TTimer on a FakeScheduler, so that hours pass at once and each tick falls on an exact
 * millisecond. The fixture logs the time of each tick and then calls on_tick, through which a test
 * can act from inside the handler. Times are absolute since the start, so expected values add up
 * over all the Advance calls of a test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/testing/fake_scheduler.h"
#include "platform/timer.h"

namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;

// A timer on virtual time that records when it ticks, in ms since the fixture's start.
class TimerTest : public ::testing::Test {
 protected:
  TimerTest() : timer("Timer1", clock) {
    timer.OnTimer = [this](platform::TObject* sender) {
      EXPECT_EQ(sender, &timer);
      // Logged before on_tick runs, so a handler that stalls the clock does not shift its own
      // entry.
      ticks.push_back(ElapsedMs());
      if (on_tick) on_tick();
    };
  }
  long ElapsedMs() const { return static_cast<long>((clock.Now() - start) / 1ms); }
  void Advance(milliseconds d) { clock.AdvanceBy(d); }

  // Declaration order matters: start and timer are initialised from clock, and timer is destroyed
  // before it.
  platform::FakeScheduler clock;
  platform::FakeScheduler::TimePoint start = clock.Now();
  platform::TTimer timer;
  std::vector<long> ticks;
  std::function<void()> on_tick;
};

TEST_F(TimerTest, ACreatedTimerIsEnabledAt1000AndTicksEveryPeriod) {
  EXPECT_TRUE(timer.Enabled());
  EXPECT_EQ(timer.Interval(), 1000u);
  Advance(3500ms);
  EXPECT_EQ(ticks, (std::vector<long>{1000, 2000, 3000}));
}

TEST_F(TimerTest, SettingTheSameValueChangesNothing) {
  Advance(600ms);
  timer.SetEnabled(true);
  timer.SetInterval(1000);
  // This reaches 1000 ms exactly; had either setter restarted the period at 600, the tick would
  // wait until 1600.
  Advance(400ms);
  EXPECT_EQ(ticks, (std::vector<long>{1000}));
}

TEST_F(TimerTest, EnablingStartsAFullPeriodAndDisablingStopsAtOnce) {
  timer.SetEnabled(false);
  Advance(5s);
  EXPECT_TRUE(ticks.empty());
  timer.SetEnabled(true);
  // Enabled at 5000, the timer ticks at 6000, and time stops at 6999, just short of the next tick.
  Advance(1999ms);
  EXPECT_EQ(ticks, (std::vector<long>{6000}));
  timer.SetEnabled(false);
  Advance(10s);
  EXPECT_EQ(ticks, (std::vector<long>{6000}));
  EXPECT_EQ(clock.PendingCount(), 0u) << "a stopped timer must wake nothing";
}

TEST_F(TimerTest, ANewIntervalRestartsThePeriodWhileEnabledAndIsStoredWhileNot) {
  Advance(700ms);
  timer.SetInterval(300);
  // The period restarts at 700, so ticks come at 1000, 1300 and 1600 before time stops at 1700.
  Advance(1s);
  EXPECT_EQ(ticks, (std::vector<long>{1000, 1300, 1600}));
  timer.SetEnabled(false);
  timer.SetInterval(50);
  Advance(1s);
  EXPECT_EQ(ticks.size(), 3u);
  timer.SetEnabled(true);
  // Enabled again at 2700 with the stored 50 ms, it ticks at 2750 and 2800 before time stops at
  // 2820.
  Advance(120ms);
  EXPECT_EQ(ticks, (std::vector<long>{1000, 1300, 1600, 2750, 2800}));
}

TEST_F(TimerTest, IntervalZeroGivesNoTicksEvenWhileEnabled) {
  timer.SetInterval(0);
  Advance(1h);
  EXPECT_TRUE(ticks.empty());
  EXPECT_TRUE(timer.Enabled());
  EXPECT_FALSE(timer.Armed());
}

TEST_F(TimerTest, DisablingInsideItsOwnTickStopsTheNextEvenIfAlreadyDue) {
  on_tick = [this] { timer.SetEnabled(false); };
  Advance(10s);
  EXPECT_EQ(ticks, (std::vector<long>{1000}));
}

TEST_F(TimerTest, ALateTickDoesNotDelayTheNextAndMissedTicksAreNotBunched) {
  // A handler that keeps the loop busy for 2.5 periods: the tick due meanwhile comes once,
  // late, and the ones after it fall back on the grid instead of bunching up.
  bool slow = true;
  on_tick = [&] {
    if (slow) clock.Stall(2500ms);
    slow = false;
  };
  Advance(5200ms);
  // The first tick holds the loop from 1000 to 3500. The tick due at 2000 arrives then, the one
  // due at 3000 is dropped, and 4000 is on the grid again.
  EXPECT_EQ(ticks, (std::vector<long>{1000, 3500, 4000, 5000}));
}

TEST_F(TimerTest, TicksStayOnTheGridOverALongRun) {
  timer.SetInterval(1000);
  Advance(199s);
  ASSERT_EQ(ticks.size(), 199u);
  for (std::size_t k = 0; k < ticks.size(); ++k) {
    EXPECT_EQ(ticks[k], static_cast<long>(k + 1) * 1000);
  }
}

TEST_F(TimerTest, DestroyingATimerCancelsItsTick) {
  {
    platform::TTimer other("Timer2", clock);
    other.OnTimer = [](platform::TObject*) { FAIL() << "a destroyed timer ticked"; };
  }
  // The fixture's own timer would otherwise keep a task pending and hide whether the destroyed one
  // left any.
  timer.SetEnabled(false);
  Advance(5s);
  EXPECT_EQ(clock.PendingCount(), 0u);
}

}  // namespace
