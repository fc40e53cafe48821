// How the Qt scheduler arms its QTimer for the deadline queue. The order of the tasks is the
// queue's (deadline_queue_test); here only the arming, on the real event loop. Waits are for
// something to happen; that nothing more can happen is read from the scheduler (nothing
// pending, nothing armed), never waited out.
#include <QTest>
#include <chrono>
#include <vector>

#include "platform/qt/qt_scheduler.h"
#include "platform/timer.h"

using namespace std::chrono_literals;
using platform::Scheduler;
using platform::qt::QtScheduler;

class QtSchedulerTest : public QObject {
  Q_OBJECT

 private slots:
  void runsAtItsDeadlineNeverBefore() {
    QtScheduler scheduler;
    const auto deadline = scheduler.Now() + 30ms;
    Scheduler::TimePoint ran{};
    scheduler.PostAt(deadline, [&] { ran = scheduler.Now(); });
    QTRY_VERIFY_WITH_TIMEOUT(ran != Scheduler::TimePoint{}, 2000);
    QVERIFY(ran >= deadline);
  }

  void neverRunsInsideThePost() {
    QtScheduler scheduler;
    bool ran = false;
    scheduler.PostAt(scheduler.Now() - 1s, [&] { ran = true; });
    QVERIFY(!ran);
    QVERIFY(scheduler.Armed());
    QTRY_VERIFY_WITH_TIMEOUT(ran, 2000);
  }

  // The QTimer waits the whole milliseconds left, so that it never wakes after the deadline;
  // the last fraction is waited out with zero-length waits.
  void armsForTheWholeMillisecondsLeft_data() {
    QTest::addColumn<qint64>("inNs");
    QTest::addColumn<int>("armedMs");
    QTest::newRow("10.7 ms") << qint64{10'700'000} << 10;
    QTest::newRow("exactly 10 ms") << qint64{10'000'000} << 10;
    QTest::newRow("0.4 ms") << qint64{400'000} << 0;
    QTest::newRow("due now") << qint64{0} << 0;
    QTest::newRow("1 s past") << qint64{-1'000'000'000} << 0;
  }
  void armsForTheWholeMillisecondsLeft() {
    QFETCH(qint64, inNs);
    QFETCH(int, armedMs);
    const Scheduler::TimePoint now(1h);
    QtScheduler scheduler([&] { return now; });
    scheduler.PostAt(now + std::chrono::nanoseconds(inNs), [] {});
    QVERIFY(scheduler.Armed());
    QCOMPARE(scheduler.ArmedForMs(), armedMs);
  }

  void anEarlierTaskRearmsForItsOwnDeadline() {
    const Scheduler::TimePoint now(1h);
    QtScheduler scheduler([&] { return now; });
    scheduler.PostAt(now + 50ms, [] {});
    const auto early = scheduler.PostAt(now + 20ms, [] {});
    QCOMPARE(scheduler.ArmedForMs(), 20);
    scheduler.Cancel(early);
    QCOMPARE(scheduler.ArmedForMs(), 50);
  }

  void cancelledTaskLeavesNothingArmed() {
    QtScheduler scheduler;
    const auto id = scheduler.PostAt(scheduler.Now() + 10ms, [] {});
    QVERIFY(scheduler.Armed());
    scheduler.Cancel(id);
    scheduler.Cancel(id);      // again: ignored
    scheduler.Cancel(id + 7);  // never handed out: ignored
    // Nothing pending and no QTimer running: nothing can run any more.
    QVERIFY(!scheduler.Armed());
    QCOMPARE(scheduler.PendingCount(), 0u);
  }

  void disarmsOnceTheLastTaskHasRun() {
    QtScheduler scheduler;
    int runs = 0;
    scheduler.PostAt(scheduler.Now() + 5ms, [&] { ++runs; });
    scheduler.PostAt(scheduler.Now() + 10ms, [&] { ++runs; });
    QTRY_COMPARE_WITH_TIMEOUT(runs, 2, 2000);
    QVERIFY(!scheduler.Armed());
    QCOMPARE(scheduler.PendingCount(), 0u);
  }

  // Should the system wake the loop before the clock reaches the deadline, the task waits and
  // the timer is armed again. A clock that stands still makes every wake-up early; a wake-up
  // shows as the scheduler reading the clock.
  void wokenEarlyRearms() {
    Scheduler::TimePoint now{};
    int clock_reads = 0;
    QtScheduler scheduler([&] {
      ++clock_reads;
      return now;
    });
    bool ran = false;
    scheduler.PostAt(now + 10ms, [&] { ran = true; });
    const int reads_at_post = clock_reads;
    QTRY_VERIFY_WITH_TIMEOUT(clock_reads > reads_at_post, 2000);
    QVERIFY(!ran);
    QVERIFY(scheduler.Armed());
    QCOMPARE(scheduler.ArmedForMs(), 10);
    now += 10ms;
    QTRY_VERIFY_WITH_TIMEOUT(ran, 2000);
    QVERIFY(!scheduler.Armed());
  }

  // A timer model on the real loop: ticks at start + k × Interval, each at or after its time,
  // and a stopped timer leaves nothing armed.
  void timerTicksOnTheLoop() {
    QtScheduler scheduler;
    platform::TTimer timer("Timer1", scheduler);
    timer.SetEnabled(false);
    QVERIFY(!scheduler.Armed());
    std::vector<Scheduler::TimePoint> ticks;
    timer.OnTimer = [&](platform::TObject*) {
      ticks.push_back(scheduler.Now());
      if (ticks.size() == 4) timer.SetEnabled(false);
    };
    timer.SetInterval(15);
    const auto start = scheduler.Now();
    timer.SetEnabled(true);
    QTRY_COMPARE_WITH_TIMEOUT(ticks.size(), std::size_t{4}, 3000);
    for (std::size_t k = 0; k < ticks.size(); ++k) {
      QVERIFY(ticks[k] >= start + 15ms * static_cast<int>(k + 1));
    }
    // Stopped from its own handler: no fifth tick is pending or armed.
    QVERIFY(!scheduler.Armed());
    QCOMPARE(scheduler.PendingCount(), 0u);
  }
};

QTEST_GUILESS_MAIN(QtSchedulerTest)
#include "qt_scheduler_test.moc"
