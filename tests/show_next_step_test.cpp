/*
 * Calls ShowNextStep directly, without waiting for the timer, and checks that the calls alternate
 * between a problem and its answer. AnswerPending tells which half comes next, and CurrentIndex
 * which row of Problems. The last answer also adds the end text, stops Timer1 and sets the index
 * back to 1.
 */
#include "engine/show_next_step.h"
#include "support/drill_fixture.h"

namespace {

using ShowNextStepTest = DrillFixture;

TEST_F(ShowNextStepTest, AProblemThenItsAnswerBesideIt) {
  F().Label5->SetText(u"stale");
  ShowNextStep();
  EXPECT_EQ(ProblemLine(), u"0＋0＝");
  EXPECT_EQ(Status(), u"1/100");
  EXPECT_TRUE(AnswerPending);
  EXPECT_EQ(AnswerPending.Word(), -1);

  ShowNextStep();
  EXPECT_EQ(ProblemLine(), u"0＋0＝0");
  EXPECT_EQ(Status(), u"1/100");
  EXPECT_FALSE(AnswerPending);
  EXPECT_EQ(AnswerPending.Word(), 0);
  // The index moves on with the answer, while the status line still counts problem 1.
  EXPECT_EQ(CurrentIndex, 2);

  ShowNextStep();  // the next problem clears the previous answer
  EXPECT_EQ(ProblemLine(), u"0＋1＝");
  EXPECT_EQ(Status(), u"2/100");
}

TEST_F(ShowNextStepTest, StepKShowsProblemAndStep2KItsAnswerThroughTheEndAndTheWrap) {
  F().RadioButton6->UserClick();  // 90 problems
  F().Timer1->SetEnabled(true);
  for (int k = 1; k <= 90; ++k) {
    ShowNextStep();
    const ProblemRow& row = Problems[k];
    ASSERT_EQ(F().Label1->Text(), platform::IntToStr(row.Operand1));
    ASSERT_EQ(F().Label3->Text(), platform::IntToStr(row.Operand2));
    ASSERT_EQ(F().Label5->Text(), u"");
    ASSERT_EQ(Status(), platform::IntToStr(k) + u"/90");
    ShowNextStep();
    ASSERT_EQ(F().Label5->Text(), platform::IntToStr(row.Answer));
    // The 90th answer is left out because that call is the one that stops the timer.
    if (k < 90) {
      ASSERT_TRUE(F().Timer1->Enabled()) << "stopped early at " << k;
    }
  }
  EXPECT_EQ(ProblemLine(), u"81÷9＝9");
  EXPECT_EQ(Status(), u"90/90 ぜんぶおしまいです");
  EXPECT_FALSE(F().Timer1->Enabled());
  EXPECT_EQ(CurrentIndex, 1);
  EXPECT_FALSE(AnswerPending);

  // The same order again from problem 1, without the end text.
  ShowNextStep();
  EXPECT_EQ(ProblemLine(), u"0÷1＝");
  EXPECT_EQ(Status(), u"1/90");
}

TEST_F(ShowNextStepTest, TheEndTextIsAppendedToWhatTheStatusLineShows) {
  F().RadioButton5->UserClick();
  // Problem k is shown by call 2k - 1, so call 199 shows problem 100 and the next call gives its
  // answer and the end text.
  for (int i = 0; i < 199; ++i) ShowNextStep();
  F().Label6->SetText(u"x");
  ShowNextStep();
  EXPECT_EQ(Status(), u"x ぜんぶおしまいです");
}

TEST_F(ShowNextStepTest, ABuildBetweenProblemAndAnswerDropsTheAnswer) {
  // Leaves an answer pending, which the call after the click would show if the build had kept it.
  ShowNextStep();
  F().RadioButton2->UserClick();
  ShowNextStep();
  EXPECT_EQ(ProblemLine(), u"10+0＝");
  EXPECT_EQ(Status(), u"1/900");
}

}  // namespace
