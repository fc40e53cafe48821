// A day of drilling in virtual time: timed runs at the fastest pace over every set, in order and
// shuffled, switching kinds and steps between them. Checks that every run ends exactly at
// (2N - 1) seconds and that the heap stays flat once warmed up: nothing the drill does per tick
// or per set may accumulate. Exits non-zero on any failure.
// Run: build/default/bench/drill_soak [hours]   (default 24)
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/drill_state.h"
#include "platform/testing/headless_backend.h"
#include "ui/embedded_layout.h"
#include "ui/unit1.h"

namespace {

// Live heap blocks, counted at the program's own operator new and delete.
std::size_t g_live_blocks = 0;
std::size_t g_total_allocations = 0;

using namespace std::chrono_literals;

struct HeapFigures {
  std::size_t live_blocks;
  std::size_t in_use_bytes;
};

HeapFigures Heap() {
  return {g_live_blocks, mallinfo2().uordblks};
}

int Fail(const std::string& what) {
  std::fprintf(stderr, "drill_soak: %s\n", what.c_str());
  return 1;
}

}  // namespace

void* operator new(std::size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  ++g_live_blocks;
  ++g_total_allocations;
  return p;
}
void operator delete(void* p) noexcept {
  if (!p) return;
  --g_live_blocks;
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  operator delete(p);
}

int main(int argc, char** argv) {
  const double hours = argc > 1 ? std::atof(argv[1]) : 24.0;
  if (!(hours > 0)) return Fail("usage: drill_soak [hours]");
  const auto wall_start = std::chrono::steady_clock::now();

  platform::HeadlessBackend backend(EmbeddedLayout);
  platform::TApplication app(backend);
  app.CreateForm(Form1);
  if (const std::string error = app.BuildMainForm(); !error.empty()) return Fail(error);
  platform::FakeScheduler& clock = backend.EventScheduler();
  TForm1& f = *Form1;
  platform::TRadioButton* radios[] = {f.RadioButton1, f.RadioButton2, f.RadioButton3,
                                      f.RadioButton4, f.RadioButton5, f.RadioButton6};
  f.ListBox1->UserSelect(0);  // one second a half-step, the fastest pace

  const auto end = clock.Now() + std::chrono::duration_cast<platform::Scheduler::Duration>(
                                     std::chrono::duration<double, std::ratio<3600>>(hours));
  long runs = 0;
  long half_steps = 0;
  HeapFigures warm{};
  std::size_t peak_blocks = 0;
  for (long cycle = 0; clock.Now() < end; ++cycle) {
    for (int kind = 0; kind < 6 && clock.Now() < end; ++kind) {
      for (const bool shuffled : {false, true}) {
        if (f.CheckBox1->IsChecked() != shuffled) f.CheckBox1->UserClick();
        radios[kind]->UserClick();
        // A few single steps first, then a kind switch while stepping, as a child might.
        for (int i = 0; i < 3; ++i) f.Button3->UserClick();
        radios[(kind + 1) % 6]->UserClick();
        radios[kind]->UserClick();
        f.Button1->UserClick();  // not a fresh set after steps: finish the stepped one first
        for (int t = 0; t < 1800 && f.Timer1->Enabled(); ++t) clock.AdvanceBy(1s);
        if (f.Timer1->Enabled()) return Fail("a run went on past its end");

        // The timed run proper: a fresh set, timed from the press.
        f.Button1->UserClick();
        const auto press = clock.Now();
        const std::int32_t n = ProblemCount;
        const auto last = press + (2 * n - 1) * 1s;
        clock.AdvanceTo(last - 1ns);
        if (!f.Timer1->Enabled()) return Fail("a run ended early");
        clock.AdvanceTo(last);
        const std::u16string all_done =
            platform::IntToStr(n) + u"/" + platform::IntToStr(n) + u" ぜんぶおしまいです";
        if (f.Timer1->Enabled() || f.Label6->Text() != all_done) {
          return Fail("a run did not end at (2N - 1) x T");
        }
        ++runs;
        half_steps += 2 * n;
        clock.AdvanceBy(1s);
        peak_blocks = std::max(peak_blocks, g_live_blocks);
      }
    }
    if (cycle == 0) warm = Heap();
  }
  const HeapFigures last = Heap();
  const double wall_ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall_start)
          .count();
  const double virtual_hours =
      std::chrono::duration<double, std::ratio<3600>>(clock.Now().time_since_epoch()).count();
  std::printf(
      "drill_soak: %.1f h virtual in %.0f ms: %ld timed runs (%ld half-steps in fresh runs); "
      "heap after warm-up %zu blocks / %zu bytes, at end %zu blocks / %zu bytes, peak %zu blocks; "
      "%zu allocations in all (%.1f per half-step)\n",
      virtual_hours, wall_ms, runs, half_steps, warm.live_blocks, warm.in_use_bytes,
      last.live_blocks, last.in_use_bytes, peak_blocks, g_total_allocations,
      half_steps ? static_cast<double>(g_total_allocations) / static_cast<double>(half_steps)
                 : 0.0);
  if (last.live_blocks > warm.live_blocks || last.in_use_bytes > warm.in_use_bytes) {
    return Fail("the heap grew after warm-up");
  }
  return 0;
}
