/*
 * Checks which rows BuildProblemSet puts in the global table for the radio buttons and the check
 * box, and what a build does to the labels, the step position and a running timer. The expected
 * rows come from FillProblemRows on a separate table, so the tests compare the choice, order and
 * number of rows, not the arithmetic in them. Most changes are made by clicks, whose handlers
 * build the set; where a test needs a state that clicks cannot give, it detaches the handlers and
 * calls BuildProblemSet itself.
 */
#include <algorithm>
#include <vector>

#include "engine/build_problem_set.h"
#include "engine/show_next_step.h"
#include "support/drill_fixture.h"

namespace {

using BuildProblemSetTest = DrillFixture;

// Rows are numbered from 1 to ProblemCount. Whatever an earlier, larger set left beyond that is
// not part of the current one.
std::vector<ProblemRow> CurrentSet() {
  std::vector<ProblemRow> rows;
  for (std::int32_t r = 1; r <= ProblemCount; ++r) rows.push_back(Problems[r]);
  return rows;
}

// The unshuffled reference, written to a local table instead of Problems; the returned count says
// how many rows to read.
std::vector<ProblemRow> OrderedSet(ProblemKind kind) {
  ProblemTable t;
  const std::int32_t n = FillProblemRows(kind, t);
  std::vector<ProblemRow> rows;
  for (std::int32_t r = 1; r <= n; ++r) rows.push_back(t[r]);
  return rows;
}

// The sign is compared exactly, so its width matters: AddTwoOne expects a half-width plus and
// AddOneOne a full-width one.
struct KindCase {
  int button;  // 1..6
  ProblemKind kind;
  std::int32_t count;
  std::u16string sign;
};
// RadioButton1 comes last: it starts checked, and clicking a checked button does nothing.
const KindCase kKinds[] = {
    {2, ProblemKind::AddTwoOne, 900, u"+"},        {3, ProblemKind::SubEasy, 100, u"ー"},
    {4, ProblemKind::SubOneDigit, 900, u"ー"},     {5, ProblemKind::TimesTable, 100, u"×"},
    {6, ProblemKind::TimesTableReverse, 90, u"÷"}, {1, ProblemKind::AddOneOne, 100, u"＋"},
};

// n must be 1 to 6, as nothing checks it before it becomes an index. The pointers are read from
// Form1 at each call, not kept between tests.
platform::TRadioButton* Radio(int n) {
  platform::TRadioButton* buttons[] = {Form1->RadioButton1, Form1->RadioButton2,
                                       Form1->RadioButton3, Form1->RadioButton4,
                                       Form1->RadioButton5, Form1->RadioButton6};
  return buttons[n - 1];
}

TEST_F(BuildProblemSetTest, EachRadioButtonBuildsItsSetAndClearsTheDisplay) {
  for (const auto& k : kKinds) {
    // Leave something behind that the build must clear.
    ShowNextStep();
    // The first step shows only a problem; this one adds its answer, so that Label5 too has text
    // to lose.
    ShowNextStep();
    Radio(k.button)->UserClick();
    EXPECT_EQ(ProblemCount, k.count) << "button " << k.button;
    EXPECT_EQ(CurrentIndex, 1);
    EXPECT_FALSE(AnswerPending);
    EXPECT_EQ(CurrentSet(), OrderedSet(k.kind));
    EXPECT_EQ(F().Label2->Text(), k.sign);
    EXPECT_EQ(F().Label1->Text(), u"");
    EXPECT_EQ(F().Label3->Text(), u"");
    EXPECT_EQ(F().Label5->Text(), u"");
    EXPECT_EQ(F().Label6->Text(), u"");
    EXPECT_EQ(F().Label4->Text(), u"＝");
  }
}

// The case {2, 3} is the one that tells this order from a numeric one: button 3 is tested before
// button 2, so SubEasy wins. The other cases would come out the same either way.
TEST_F(BuildProblemSetTest, RadioButtonsAreTestedInTheOrder132456) {
  // Force several checked at once, as no user can: the first in that order wins.
  struct {
    std::vector<int> checked;
    ProblemKind expected;
  } const cases[] = {
      {{1, 2, 3, 4, 5, 6}, ProblemKind::AddOneOne},
      {{2, 3}, ProblemKind::SubEasy},
      {{2, 4, 6}, ProblemKind::AddTwoOne},
      {{4, 5}, ProblemKind::SubOneDigit},
      {{5, 6}, ProblemKind::TimesTable},
      {{6}, ProblemKind::TimesTableReverse},
  };
  for (const auto& c : cases) {
    for (int n = 1; n <= 6; ++n) {
      // All six are detached before any is checked: without a handler a change builds nothing
      // ahead of the call below, and without a group checking one leaves the others as they are.
      Radio(n)->OnChange = nullptr;
      Radio(n)->SetGroup(nullptr);
    }
    for (int n = 1; n <= 6; ++n) {
      const bool want = std::count(c.checked.begin(), c.checked.end(), n) > 0;
      if (Radio(n)->IsChecked() != want) Radio(n)->SetIsChecked(want);
    }
    BuildProblemSet();
    EXPECT_EQ(CurrentSet(), OrderedSet(c.expected));
  }
}

TEST_F(BuildProblemSetTest, NoRadioCheckedLeavesAnEmptySetEvenWhenShuffled) {
  F().RadioButton1->OnChange = nullptr;
  F().RadioButton1->SetIsChecked(false);
  F().CheckBox1->OnChange = nullptr;
  F().CheckBox1->SetIsChecked(true);
  BuildProblemSet();
  EXPECT_EQ(ProblemCount, 0);
  EXPECT_EQ(F().Label2->Text(), u"");
  // A step on the empty set shows nothing and moves nothing.
  ShowNextStep();
  ShowNextStep();
  EXPECT_EQ(ProblemLine(), u"＝");
  EXPECT_EQ(Status(), u"");
  // With a count of 0, index 1 already lies past the last row, and the two steps must leave it
  // there.
  EXPECT_EQ(CurrentIndex, 1);
  EXPECT_FALSE(AnswerPending);
}

TEST_F(BuildProblemSetTest, UntickedBuildsAreIdenticalAndTickedOnesArePermutations) {
  F().RadioButton2->UserClick();
  const auto first = CurrentSet();
  BuildProblemSet();
  EXPECT_EQ(CurrentSet(), first);

  // Switch from a 900-row set to a smaller one, shuffled: rows 91.. still hold the old set, and
  // none of them may come back into the new one.
  F().CheckBox1->UserClick();
  F().RadioButton6->UserClick();
  auto shuffled = CurrentSet();
  auto ordered = OrderedSet(ProblemKind::TimesTableReverse);
  EXPECT_NE(shuffled, ordered);
  // Sorting removes the order from both sides, so they are equal only if the same rows occur
  // equally often: a lost, doubled or left-over row would fail.
  std::sort(shuffled.begin(), shuffled.end());
  std::sort(ordered.begin(), ordered.end());
  EXPECT_EQ(shuffled, ordered);
}

TEST_F(BuildProblemSetTest, EveryShuffledBuildReseedsOnce) {
  // The count is compared as a difference, so reseeds made while the fixture was set up do not
  // matter.
  const int before = random_.reseeds;
  F().CheckBox1->UserClick();  // ticking builds: one shuffle
  BuildProblemSet();           // another
  F().CheckBox1->UserClick();  // unticking builds in order: no shuffle
  EXPECT_EQ(random_.reseeds - before, 2);
}

TEST_F(BuildProblemSetTest, ABuildDuringATimedRunLeavesTheTimerRunning) {
  F().Button1->UserClick();
  // Steps fall at 0, 1000 and 2000 ms, which leaves the next due at 3000. A build that restarted
  // the interval at 2500 would move it to 3500.
  Advance(2500ms);
  const auto due = F().Timer1->NextDue();
  F().RadioButton3->UserClick();
  EXPECT_TRUE(F().Timer1->Enabled());
  EXPECT_EQ(F().Timer1->NextDue(), due);
  EXPECT_EQ(ProblemLine(), u"ー＝");
  // Problem 2 was waiting for its answer when the set changed. The build drops that, so the tick
  // at 3000 ms shows problem 1 of the new set and not an answer.
  Advance(500ms);
  EXPECT_EQ(ProblemLine(), u"0ー0＝");
  EXPECT_EQ(Status(), u"1/100");
}

}  // namespace
