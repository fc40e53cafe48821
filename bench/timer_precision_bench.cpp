// How exactly a timed run keeps time through the Qt event loop: the program's window on the Qt
// backend (offscreen unless QT_QPA_PLATFORM says otherwise), Button1 pressed, and the
// steady-clock time at which every half-step is shown. Each half-step's lateness is measured
// against press + k × T, so drift would add up in the figures.
// Run: build/default/bench/timer_precision_bench          50 ms pace, 400 half-steps (20 s)
//      build/default/bench/timer_precision_bench --real   1 s pace, a 100-problem set (199 s)
// Add --baseline to time a bare periodic QTimer (PreciseTimer) instead, on the same event loop
// with the same window shown: what the toolkit and machine give before the drill adds anything.
// With --check it exits 1 when a figure misses its target (end within 5 ms of its due time,
// median lateness under 2 ms, worst under 20 ms); the README lists the figures.
#include <sys/resource.h>

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "engine/drill_state.h"
#include "platform/application.h"
#include "platform/qt/qt_backend.h"
#include "ui/unit1.h"

namespace {

using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;

double CpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  const auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
  bool real = false, check = false, baseline = false;
  for (int i = 1; i < argc; ++i) {
    real |= std::string_view(argv[i]) == "--real";
    check |= std::string_view(argv[i]) == "--check";
    baseline |= std::string_view(argv[i]) == "--baseline";
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qt_argc = 1;
  char name[] = "timer_precision_bench";
  char* qt_argv[] = {name, nullptr};
  QApplication qt(qt_argc, qt_argv);

  platform::qt::QtBackend backend;
  platform::TApplication app(backend);
  app.CreateForm(Form1);
  if (const std::string error = app.BuildMainForm(); !error.empty()) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  backend.ShowMainForm(*Form1);

  // The fast run walks the 900-problem set so that it never reaches the end; the real one walks
  // the default 100-problem set to its end at (2N - 1) × T.
  const std::chrono::milliseconds period =
      real ? std::chrono::milliseconds(1000) : std::chrono::milliseconds(50);
  const std::size_t half_steps = real ? 200 : 400;
  Clock::time_point start{};
  std::vector<Clock::time_point> shown;
  shown.reserve(half_steps);
  double cpu_at_start = 0;

  const platform::TNotifyEvent tick = Form1->Timer1->OnTimer;
  Form1->Timer1->OnTimer = [&](platform::TObject* sender) {
    tick(sender);
    shown.push_back(Clock::now());
    const bool ended = !Form1->Timer1->Enabled();
    if (ended || (!real && shown.size() + 1 >= half_steps)) {
      Form1->Timer1->SetEnabled(false);
      app.Terminate();
    }
  };
  QTimer bare;
  bare.setTimerType(Qt::PreciseTimer);
  QObject::connect(&bare, &QTimer::timeout, [&] {
    shown.push_back(Clock::now());
    if (shown.size() + 1 >= half_steps) {
      bare.stop();
      app.Terminate();
    }
  });
  QTimer::singleShot(300, [&] {
    if (baseline) {
      cpu_at_start = CpuMs();
      start = Clock::now();
      bare.start(period);
      return;
    }
    if (!real) Form1->RadioButton2->UserClick();
    cpu_at_start = CpuMs();
    start = Clock::now();
    Form1->Button1->UserClick();  // the first half-step, at the press
    if (!real) {
      start = Clock::now();
      Form1->Timer1->SetInterval(static_cast<std::uint32_t>(period.count()));
    }
  });
  backend.RunEventLoop();
  const double cpu_ms = CpuMs() - cpu_at_start;

  // Each half-step against its grid point start + k × T. A tick more than a period late is
  // delivered once and the ticks it passed are dropped (as the timer is meant to); those are
  // counted, and later half-steps are measured against their own grid points.
  std::vector<double> late;
  long k = 0;
  long dropped = 0;
  for (const Clock::time_point t : shown) {
    const long on_grid = static_cast<long>((t - start) / period);
    const long next = std::max(k + 1, on_grid);
    dropped += next - (k + 1);
    k = next;
    late.push_back(Ms(t - (start + period * k)).count());
  }
  if (qEnvironmentVariableIsSet("TALLYFOX_BENCH_SERIES")) {
    for (const double l : late) std::printf("%.3f\n", l);
  }
  if (late.empty()) {
    std::fprintf(stderr, "no tick came\n");
    return 1;
  }
  const double median = Percentile(late, 0.5);
  const double p99 = Percentile(late, 0.99);
  const double worst = *std::max_element(late.begin(), late.end());
  const double earliest = *std::min_element(late.begin(), late.end());
  const double end = late.back();
  std::printf(
      "%s: T = %lld ms, %zu half-steps (%zu ticks after the press)%s\n"
      "  lateness vs press + k*T: median %.3f ms, p99 %.3f ms, worst %.3f ms, earliest %.3f ms\n"
      "  last half-step at %.3f s, %.3f ms after its due time; %ld ticks dropped\n"
      "  CPU %.1f ms over the run (%.3f ms a half-step); scheduler armed afterwards: %s\n",
      baseline ? (real ? "baseline, bare QTimer, real pace" : "baseline, bare QTimer, fast pace")
               : (real ? "real pace" : "fast pace"),
      static_cast<long long>(period.count()), late.size() + 1, late.size(),
      real && !baseline
          ? (Form1->Label6->Text().ends_with(u"ぜんぶおしまいです") ? ", set finished"
                                                                    : ", NOT finished")
          : "",
      median, p99, worst, earliest, Ms(shown.back() - start).count() / 1e3, end, dropped, cpu_ms,
      cpu_ms / static_cast<double>(late.size() + 1),
      backend.EventScheduler().Armed() ? "yes" : "no");
  const bool met = std::abs(end) < 5 && median < 2 && worst < 20 && earliest >= 0 && dropped == 0;
  return check && !met ? 1 : 0;
}
