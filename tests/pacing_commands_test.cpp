#include <algorithm>
#include <string>
#include <vector>

#include "engine/problem_table.h"
#include "support/drill_fixture.h"

namespace {

using PacingTest = DrillFixture;

// The current set, in the order it will be shown.
std::vector<ProblemRow> Order() {
  return std::vector<ProblemRow>(&Problems[1], &Problems[1] + ProblemCount);
}

std::vector<ProblemRow> TableOrder(ProblemKind kind) {
  ProblemTable table;
  const std::int32_t count = FillProblemRows(kind, table);
  return std::vector<ProblemRow>(&table[1], &table[1] + count);
}

std::vector<ProblemRow> Sorted(std::vector<ProblemRow> rows) {
  std::sort(rows.begin(), rows.end());
  return rows;
}

TEST_F(PacingTest, FormCreateLeavesTheWaitingScreenAndNoTickComes) {
  EXPECT_FALSE(F().Timer1->Enabled());
  EXPECT_FALSE(F().Timer1->Armed());
  EXPECT_FALSE(StepMode);
  EXPECT_EQ(ProblemLine(), u"＋＝");
  EXPECT_EQ(Status(), u"");
  EXPECT_EQ(ProblemCount, 100);
  Advance(1h);
  EXPECT_EQ(ProblemLine(), u"＋＝");
}

TEST_F(PacingTest, AHundredProblemsAtOneSecondEndExactly199SecondsAfterThePress) {
  F().Button1->UserClick();
  EXPECT_EQ(ProblemLine(), u"0＋0＝");
  EXPECT_EQ(Status(), u"1/100");
  Advance(999ms);
  EXPECT_EQ(ProblemLine(), u"0＋0＝");
  Advance(1ms);
  EXPECT_EQ(ProblemLine(), u"0＋0＝0");
  // Problem k at (2k-2) s and its answer at (2k-1) s.
  Advance(197s);
  EXPECT_EQ(ProblemLine(), u"9＋9＝");
  EXPECT_EQ(Status(), u"100/100");
  Advance(999ms);
  EXPECT_EQ(Status(), u"100/100");
  Advance(1ms);
  EXPECT_EQ(ProblemLine(), u"9＋9＝18");
  EXPECT_EQ(Status(), u"100/100 ぜんぶおしまいです");
  EXPECT_FALSE(F().Timer1->Enabled());
  EXPECT_FALSE(StepMode);
  Advance(10min);
  EXPECT_EQ(Status(), u"100/100 ぜんぶおしまいです");
}

TEST_F(PacingTest, PaceFollowsTheListFromOneToFiveSeconds) {
  for (int index = 0; index < 5; ++index) {
    F().ListBox1->UserSelect(index);
    F().Button1->UserClick();
    const auto period = std::chrono::milliseconds((index + 1) * 1000);
    EXPECT_EQ(F().Timer1->Interval(), static_cast<std::uint32_t>(period.count()));
    Advance(period - 1ms);
    EXPECT_EQ(F().Label5->Text(), u"") << index;
    Advance(1ms);
    EXPECT_EQ(F().Label5->Text(), u"0") << index;
    // Leave a run going: the next pace change restarts its period, and the next press of
    // Button1 builds afresh.
    F().Button3->UserClick();
    F().Button1->UserClick();
  }
}

TEST_F(PacingTest, Button1DuringARunRebuildsButKeepsThePeriod) {
  F().Button1->UserClick();
  Advance(2700ms);  // problem 2 on screen since 2 s
  EXPECT_EQ(Status(), u"2/100");
  F().Button1->UserClick();
  EXPECT_EQ(ProblemLine(), u"0＋0＝");
  EXPECT_EQ(Status(), u"1/100");
  Advance(300ms);  // the running period ends at 3 s, not 3.7 s
  EXPECT_EQ(ProblemLine(), u"0＋0＝0");
}

TEST_F(PacingTest, Button1AfterARunEndedStartsAFreshRunWithAFullPeriod) {
  F().RadioButton6->UserClick();
  F().Button1->UserClick();
  Advance(179s);
  EXPECT_FALSE(F().Timer1->Enabled());
  Advance(300ms);
  F().Button1->UserClick();
  EXPECT_EQ(Status(), u"1/90");
  Advance(999ms);
  EXPECT_EQ(F().Label5->Text(), u"");
  Advance(1ms);
  EXPECT_EQ(F().Label5->Text(), u"0");
}

TEST_F(PacingTest, Button3DuringARunStopsItAndStepsAtOnce) {
  F().Button1->UserClick();
  Advance(2s);  // problem 2 on screen
  F().Button3->UserClick();
  EXPECT_EQ(ProblemLine(), u"0＋1＝1");
  EXPECT_FALSE(F().Timer1->Enabled());
  EXPECT_TRUE(StepMode);
  Advance(1min);
  EXPECT_EQ(ProblemLine(), u"0＋1＝1");

  F().Button1->UserClick();  // answer on screen; stepping, so no build: problem 3 at once
  F().Button3->UserClick();  // now an answer follows
  EXPECT_EQ(ProblemLine(), u"0＋2＝2");
}

TEST_F(PacingTest, Button3WhileAnAnswerIsShownStopsAndShowsTheNextProblem) {
  F().Button1->UserClick();
  Advance(1s);
  F().Button3->UserClick();
  EXPECT_EQ(ProblemLine(), u"0＋1＝");
  EXPECT_EQ(Status(), u"2/100");
  EXPECT_FALSE(F().Timer1->Armed());
}

TEST_F(PacingTest, Button1AfterStepsGoesOnFromTheCursor) {
  F().Button3->UserClick();  // problem 1
  F().Button3->UserClick();  // its answer
  F().Button3->UserClick();  // problem 2
  F().Button1->UserClick();  // no build: the answer of problem 2 at once
  EXPECT_EQ(ProblemLine(), u"0＋1＝1");
  EXPECT_FALSE(StepMode);
  Advance(1s);
  EXPECT_EQ(ProblemLine(), u"0＋2＝");
  EXPECT_EQ(Status(), u"3/100");
}

TEST_F(PacingTest, Button1AfterStepsToTheLastProblemEndsTheSetAtOnce) {
  F().RadioButton6->UserClick();
  for (int i = 0; i < 179; ++i) F().Button3->UserClick();
  EXPECT_EQ(Status(), u"90/90");
  F().Button1->UserClick();
  EXPECT_EQ(Status(), u"90/90 ぜんぶおしまいです");
  EXPECT_FALSE(F().Timer1->Enabled());
  EXPECT_FALSE(StepMode);
  F().Button1->UserClick();  // not stepping any more: a new build and run
  EXPECT_EQ(Status(), u"1/90");
  EXPECT_TRUE(F().Timer1->Enabled());
}

TEST_F(PacingTest, Button3AfterARunEndedShowsProblem1OfTheSameOrder) {
  F().CheckBox1->UserClick();
  F().RadioButton5->UserClick();
  F().Button1->UserClick();  // builds a new shuffled order
  const ProblemRow first = Problems[1];
  Advance(199s);
  ASSERT_FALSE(F().Timer1->Enabled());
  F().Button3->UserClick();
  EXPECT_EQ(Status(), u"1/100");
  EXPECT_EQ(F().Label1->Text(), platform::IntToStr(first.Operand1));
  EXPECT_EQ(F().Label3->Text(), platform::IntToStr(first.Operand2));
}

TEST_F(PacingTest, ChangingKindOrShuffleDuringARunKeepsTheTimerTicking) {
  F().Button1->UserClick();
  Advance(1500ms);
  F().RadioButton4->UserClick();
  EXPECT_EQ(ProblemLine(), u"ー＝");
  EXPECT_TRUE(F().Timer1->Enabled());
  Advance(500ms);
  EXPECT_EQ(ProblemLine(), u"10ー0＝");
  EXPECT_EQ(Status(), u"1/900");
  F().CheckBox1->UserClick();
  EXPECT_EQ(ProblemLine(), u"ー＝");
  Advance(1s);
  EXPECT_EQ(Status(), u"1/900");
}

TEST_F(PacingTest, ChangingKindWhileSteppingIsUsedByTheNextPress) {
  F().Button3->UserClick();
  F().RadioButton3->UserClick();
  EXPECT_TRUE(StepMode);
  F().Button1->UserClick();  // starts on the new set without building again
  EXPECT_EQ(ProblemLine(), u"0ー0＝");
  EXPECT_EQ(Status(), u"1/100");
}

TEST_F(PacingTest, APaceChangeRestartsTheRunningPeriod) {
  F().Button1->UserClick();
  Advance(600ms);
  F().ListBox1->UserSelect(2);  // 3 s, counted from now
  Advance(2999ms);
  EXPECT_EQ(F().Label5->Text(), u"");
  Advance(1ms);
  EXPECT_EQ(F().Label5->Text(), u"0");
  Advance(3s);
  EXPECT_EQ(Status(), u"2/100");
}

TEST_F(PacingTest, APaceChangeWhileStoppedWaitsForTheNextRun) {
  F().ListBox1->UserSelect(4);
  EXPECT_FALSE(F().Timer1->Armed());
  EXPECT_EQ(F().Timer1->Interval(), 5000u);
  F().Button1->UserClick();
  Advance(4999ms);
  EXPECT_EQ(F().Label5->Text(), u"");
  Advance(1ms);
  EXPECT_EQ(F().Label5->Text(), u"0");
}

TEST_F(PacingTest, AListWithNoSelectionGivesNoTicks) {
  F().ListBox1->SetItemIndex(-1);  // only code can do this
  F().Button1->UserClick();
  EXPECT_EQ(Status(), u"1/100");
  EXPECT_TRUE(F().Timer1->Enabled());
  EXPECT_FALSE(F().Timer1->Armed());
  Advance(1h);
  EXPECT_EQ(F().Label5->Text(), u"");
}

// A switch fires two OnChange events, each building the set: with shuffling on, the order on
// screen is the second build's, and both builds are of the new kind.
TEST_F(PacingTest, ARadioSwitchWithShuffleOnLeavesTheSecondBuildsOrder) {
  F().CheckBox1->UserClick();
  std::vector<std::vector<ProblemRow>> builds;
  std::vector<std::string> senders;
  for (auto* radio : {F().RadioButton1, F().RadioButton3}) {
    radio->OnChange = [handler = radio->OnChange, &builds, &senders, radio](platform::TObject* s) {
      handler(s);
      builds.push_back(Order());
      senders.push_back(radio->Name());
    };
  }
  F().RadioButton3->UserClick();
  ASSERT_EQ(senders, (std::vector<std::string>{"RadioButton1", "RadioButton3"}));
  EXPECT_EQ(Sorted(builds[0]), Sorted(TableOrder(ProblemKind::SubEasy)));
  EXPECT_NE(builds[0], builds[1]) << "the two builds shuffled alike";
  EXPECT_EQ(Order(), builds[1]);
}

TEST_F(PacingTest, ClickingTheCheckedRadioKeepsAShuffledOrder) {
  F().CheckBox1->UserClick();
  const auto shuffled = Order();
  const int reseeds = random_.reseeds;
  F().RadioButton1->UserClick();
  F().SetFocusedControl(F().RadioButton1);
  F().UserKey(platform::Key::Space, platform::kNoModifier);
  EXPECT_EQ(Order(), shuffled);
  EXPECT_EQ(random_.reseeds, reseeds) << "no build may have happened";
}

TEST_F(PacingTest, TickingThenUntickingTheShuffleEndsInTableOrder) {
  F().CheckBox1->UserClick();
  EXPECT_NE(Order(), TableOrder(ProblemKind::AddOneOne));
  F().CheckBox1->UserClick();
  EXPECT_EQ(Order(), TableOrder(ProblemKind::AddOneOne));
  EXPECT_EQ(ProblemLine(), u"＋＝");
}

TEST_F(PacingTest, Button1DuringAShuffledRunReshuffles) {
  F().CheckBox1->UserClick();
  F().Button1->UserClick();
  const auto first_run = Order();
  Advance(2500ms);
  EXPECT_EQ(Status(), u"2/100");
  F().Button1->UserClick();
  EXPECT_NE(Order(), first_run);
  EXPECT_EQ(Sorted(Order()), Sorted(first_run));
  EXPECT_EQ(Status(), u"1/100");
  EXPECT_EQ(F().Label1->Text(), platform::IntToStr(Problems[1].Operand1));
}

// Kind changed in the middle of a problem and after its answer: the next single step shows
// problem 1 of the new set, never the pending answer or a row of the old set.
TEST_F(PacingTest, AKindChangeWhileSteppingThenButton3ShowsProblem1OfTheNewSet) {
  const struct {
    int steps_before;
    platform::TRadioButton* TForm1::*radio;
    std::u16string line;
    std::u16string status;
  } cases[] = {
      {1, &TForm1::RadioButton5, u"0×0＝", u"1/100"},
      {2, &TForm1::RadioButton6, u"0÷1＝", u"1/90"},
      {3, &TForm1::RadioButton2, u"10+0＝", u"1/900"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(platform::Utf16ToUtf8(c.status));
    F().RadioButton1->UserClick();
    for (int i = 0; i < c.steps_before; ++i) F().Button3->UserClick();
    (F().*c.radio)->UserClick();
    F().Button3->UserClick();
    EXPECT_EQ(ProblemLine(), c.line);
    EXPECT_EQ(Status(), c.status);
    EXPECT_TRUE(StepMode);
    EXPECT_FALSE(F().Timer1->Enabled());
  }
}

// The end of a set reached by a single step, for every kind: the timer stays stopped with
// nothing pending, the cursor is back on problem 1, and the next step starts the set again.
TEST_F(PacingTest, ASetEndedByASingleStepLeavesTheTimerStoppedAndTheCursorOn1) {
  const struct {
    platform::TRadioButton* TForm1::*radio;
    int count;
  } cases[] = {
      {&TForm1::RadioButton2, 900}, {&TForm1::RadioButton3, 100}, {&TForm1::RadioButton4, 900},
      {&TForm1::RadioButton5, 100}, {&TForm1::RadioButton6, 90},  {&TForm1::RadioButton1, 100},
  };
  for (const auto& c : cases) {
    const std::u16string n = platform::IntToStr(c.count);
    SCOPED_TRACE(c.count);
    (F().*c.radio)->UserClick();
    // A timed run first, so that the steps have a running timer to stop.
    F().Button1->UserClick();
    for (int i = 1; i < 2 * c.count; ++i) F().Button3->UserClick();
    EXPECT_EQ(Status(), n + u"/" + n + u" ぜんぶおしまいです");
    EXPECT_FALSE(F().Timer1->Enabled());
    EXPECT_FALSE(F().Timer1->Armed());
    EXPECT_EQ(EventScheduler().PendingCount(), 0u);
    EXPECT_EQ(CurrentIndex, 1);
    EXPECT_FALSE(AnswerPending);
    F().Button3->UserClick();
    EXPECT_EQ(Status(), u"1/" + n);
  }
}

}  // namespace
