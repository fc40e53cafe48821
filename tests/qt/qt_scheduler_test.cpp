// The Qt event loop's clock and delayed calls. These run the real event loop, so they wait in
// real time; every wait is a few tens of milliseconds.
#include <QTest>
#include <chrono>
#include <string>
#include <vector>

#include "platform/qt/qt_scheduler.h"
#include "platform/timer.h"

using namespace std::chrono_literals;
using platform::QtScheduler;
using platform::Scheduler;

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
    QTRY_VERIFY_WITH_TIMEOUT(ran, 2000);
  }

  void runsInDeadlineThenPostingOrder() {
    QtScheduler scheduler;
    const auto t = scheduler.Now();
    std::string order;
    scheduler.PostAt(t + 20ms, [&] { order += 'A'; });
    scheduler.PostAt(t + 10ms, [&] { order += 'B'; });
    scheduler.PostAt(t + 20ms, [&] { order += 'C'; });
    // Posted while running, already due: after the tasks due before it.
    scheduler.PostAt(t + 5ms, [&] {
      order += 'D';
      scheduler.PostAt(t + 15ms, [&] { order += 'E'; });
    });
    QTRY_COMPARE_WITH_TIMEOUT(order.size(), std::size_t{5}, 2000);
    QCOMPARE(order, std::string("DBEAC"));
  }

  void cancelledTaskNeverRunsAndNothingStaysArmed() {
    QtScheduler scheduler;
    bool ran = false;
    const auto id = scheduler.PostAt(scheduler.Now() + 10ms, [&] { ran = true; });
    QVERIFY(scheduler.Armed());
    scheduler.Cancel(id);
    scheduler.Cancel(id);      // again: ignored
    scheduler.Cancel(id + 7);  // never handed out: ignored
    QVERIFY(!scheduler.Armed());
    QTest::qWait(40);
    QVERIFY(!ran);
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
  // the timer is armed again. A clock that stands still makes every wake-up early.
  void wokenEarlyRearms() {
    Scheduler::TimePoint now{};
    QtScheduler scheduler([&] { return now; });
    bool ran = false;
    scheduler.PostAt(now + 10ms, [&] { ran = true; });
    QTest::qWait(50);
    QVERIFY(!ran);
    QVERIFY(scheduler.Armed());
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
    QVERIFY(!scheduler.Armed());
    QTest::qWait(40);
    QCOMPARE(ticks.size(), std::size_t{4});
  }
};

QTEST_GUILESS_MAIN(QtSchedulerTest)
#include "qt_scheduler_test.moc"
