// The whole program without a window: the application on a headless backend with virtual
// time, the real layout, and Form1 built and created as at start-up.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>

#include "engine/drill_state.h"
#include "engine/random_source.h"
#include "platform/testing/headless_backend.h"
#include "ui/embedded_layout.h"
#include "ui/unit1.h"

using namespace std::chrono_literals;

// The seed of every random draw in the tests: TALLYFOX_TEST_SEED when set, else a fixed one.
// Fixtures print it with each failure, so that setting it replays the run exactly.
inline std::uint32_t TestSeed() {
  constexpr std::uint32_t kDefault = 20261216;
  const char* text = std::getenv("TALLYFOX_TEST_SEED");
  if (!text || !*text) return kDefault;
  char* end = nullptr;
  const unsigned long seed = std::strtoul(text, &end, 10);
  return *end == '\0' ? static_cast<std::uint32_t>(seed) : kDefault;
}

// Draws from a script, then from the generator; counts reseeds. A reseed "from the clock"
// seeds from the test seed and the reseed's number, so every shuffle differs from the one
// before and the whole run repeats from the seed.
class ScriptedRandom final : public RandomSource {
 public:
  explicit ScriptedRandom(std::uint32_t seed = TestSeed()) : seed_(seed) { real.Seed(seed); }
  void ReseedFromClock() override {
    ++reseeds;
    real.Seed(seed_ + static_cast<std::uint32_t>(reseeds));
  }
  std::int32_t Draw(std::int32_t n) override {
    ++draws;
    if (script.empty()) return real.Draw(n);
    const std::int32_t k = script.front();
    script.pop_front();
    return k;
  }
  std::deque<std::int32_t> script;
  int reseeds = 0;
  int draws = 0;
  ClockSeededRandom real;

 private:
  std::uint32_t seed_;
};

class DrillFixture : public ::testing::Test {
 protected:
  DrillFixture() : backend_(EmbeddedLayout), app_(backend_) {
    SetRandomSource(&random_);
    app_.Initialize();
    app_.CreateForm(Form1);
  }
  ~DrillFixture() override { SetRandomSource(nullptr); }

  void SetUp() override { ASSERT_EQ(app_.BuildMainForm(), ""); }

  std::uint32_t Seed() const { return seed_; }
  TForm1& F() { return *Form1; }
  platform::FakeScheduler& EventScheduler() { return backend_.EventScheduler(); }
  void Advance(std::chrono::milliseconds d) { EventScheduler().AdvanceBy(d); }
  std::u16string Status() const { return Form1->Label6->Text(); }
  // The problem line as the child sees it, e.g. "7＋5＝12".
  std::u16string ProblemLine() const {
    return Form1->Label1->Text() + Form1->Label2->Text() + Form1->Label3->Text() +
           Form1->Label4->Text() + Form1->Label5->Text();
  }

  const std::uint32_t seed_ = TestSeed();
  // Printed with every failure of the test.
  ::testing::ScopedTrace seed_trace_{__FILE__, __LINE__,
                                     "random seed " + std::to_string(seed_) +
                                         " (TALLYFOX_TEST_SEED=" + std::to_string(seed_) +
                                         " replays it)"};
  ScriptedRandom random_{seed_};
  platform::HeadlessBackend backend_;
  platform::TApplication app_;
};
