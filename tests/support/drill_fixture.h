// The whole program without a window: the application on a headless backend with virtual
// time, the real layout, and Form1 built and created as at start-up.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <deque>

#include "engine/drill_state.h"
#include "engine/random_source.h"
#include "platform/testing/headless_backend.h"
#include "ui/embedded_layout.h"
#include "ui/unit1.h"

using namespace std::chrono_literals;

// Draws from a script, then from the real generator; counts reseeds.
class ScriptedRandom final : public RandomSource {
 public:
  void ReseedFromClock() override {
    ++reseeds;
    real.ReseedFromClock();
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

  TForm1& F() { return *Form1; }
  platform::FakeScheduler& Clock() { return backend_.Clock(); }
  void Advance(std::chrono::milliseconds d) { Clock().AdvanceBy(d); }
  std::u16string Status() const { return Form1->Label6->Text(); }
  // The problem line as the child sees it, e.g. "7＋5＝12".
  std::u16string ProblemLine() const {
    return Form1->Label1->Text() + Form1->Label2->Text() + Form1->Label3->Text() +
           Form1->Label4->Text() + Form1->Label5->Text();
  }

  ScriptedRandom random_;
  platform::HeadlessBackend backend_;
  platform::TApplication app_;
};
