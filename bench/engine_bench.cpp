// How long the drill's own work takes: building each set (ordered and shuffled) and a full
// pass of half-steps over the largest set. Run: build/default/bench/engine_bench
#include <benchmark/benchmark.h>

#include "engine/build_problem_set.h"
#include "engine/drill_state.h"
#include "engine/show_next_step.h"
#include "platform/testing/headless_backend.h"
#include "ui/embedded_layout.h"
#include "ui/unit1.h"

namespace {

// The program built once, headless, as at start-up.
platform::TApplication& Program() {
  // Function statics are built in this order on the first call and destroyed in reverse, so the
  // application goes before the backend it refers to.
  static platform::HeadlessBackend backend(EmbeddedLayout);
  static platform::TApplication app(backend);
  static const bool built = [] {
    app.CreateForm(Form1);
    return app.BuildMainForm().empty();
  }();
  // BuildMainForm returns an error text, empty on success; without a built form there is nothing
  // to measure.
  if (!built) std::abort();
  return app;
}

// n runs from 1 to 6 and is not checked.
platform::TRadioButton* Radio(int n) {
  platform::TRadioButton* radios[] = {Form1->RadioButton1, Form1->RadioButton2,
                                      Form1->RadioButton3, Form1->RadioButton4,
                                      Form1->RadioButton5, Form1->RadioButton6};
  return radios[n - 1];
}

// Program() comes first because it creates Form1. The handler is off while the box is set, so
// CheckBox1Change does not run for that change, and is back before the radio is clicked.
void Choose(int radio, bool shuffled) {
  Program();
  Form1->CheckBox1->OnChange = nullptr;
  Form1->CheckBox1->SetIsChecked(shuffled);
  Form1->CheckBox1->OnChange = [](platform::TObject* s) { Form1->CheckBox1Change(s); };
  Radio(radio)->UserClick();
}

void BM_BuildProblemSet(benchmark::State& state) {
  Choose(static_cast<int>(state.range(0)), state.range(1) != 0);
  for (auto _ : state) {
    BuildProblemSet();
    benchmark::DoNotOptimize(Problems[1]);
  }
  // Read after the loop, so it is the row count of the set built last.
  state.counters["rows"] = ProblemCount;
}
BENCHMARK(BM_BuildProblemSet)
    ->ArgNames({"radio", "shuffled"})
    ->ArgsProduct({{1, 2, 3, 4, 5, 6}, {0, 1}});

void BM_FullPassOf900Problems(benchmark::State& state) {
  Choose(2, false);
  for (auto _ : state) {
    for (int step = 0; step < 2 * 900; ++step) ShowNextStep();
    benchmark::DoNotOptimize(Form1->Label6->Text().data());
  }
  // 1800 is the 2 × 900 steps of one pass, so the reported rate is in half-steps; change both
  // together.
  state.SetItemsProcessed(state.iterations() * 1800);
}
BENCHMARK(BM_FullPassOf900Problems);

}  // namespace

BENCHMARK_MAIN();
