// Thousands of random user actions and ticks on the whole program, with the drill's invariants
// checked after every one.
#include <algorithm>
#include <random>
#include <set>

#include "support/drill_fixture.h"

namespace {

using RandomDrillTest = DrillFixture;

ProblemKind CheckedKind(const TForm1& f) {
  if (f.RadioButton1->IsChecked()) return ProblemKind::AddOneOne;
  if (f.RadioButton3->IsChecked()) return ProblemKind::SubEasy;
  if (f.RadioButton2->IsChecked()) return ProblemKind::AddTwoOne;
  if (f.RadioButton4->IsChecked()) return ProblemKind::SubOneDigit;
  if (f.RadioButton5->IsChecked()) return ProblemKind::TimesTable;
  return ProblemKind::TimesTableReverse;
}

void CheckInvariants(const TForm1& f, int step) {
  SCOPED_TRACE(step);
  const platform::TRadioButton* radios[] = {f.RadioButton1, f.RadioButton2, f.RadioButton3,
                                            f.RadioButton4, f.RadioButton5, f.RadioButton6};
  ASSERT_EQ(
      std::count_if(std::begin(radios), std::end(radios), [](auto* r) { return r->IsChecked(); }),
      1);
  ASSERT_GE(f.ListBox1->ItemIndex(), 0);
  ASSERT_LE(f.ListBox1->ItemIndex(), 4);
  ASSERT_GE(CurrentIndex, 1);
  ASSERT_LE(CurrentIndex, ProblemCount);
  if (StepMode) {
    ASSERT_FALSE(f.Timer1->Enabled());
  }
  ASSERT_EQ(f.Timer1->Interval(), static_cast<std::uint32_t>(f.ListBox1->ItemIndex() + 1) * 1000);
  ASSERT_EQ(f.Label4->Text(), u"＝");

  // The table is a permutation of the chosen set.
  ProblemTable ordered;
  const ProblemKind kind = CheckedKind(f);
  ASSERT_EQ(FillProblemRows(kind, ordered), ProblemCount);
  std::multiset<ProblemRow> expected, actual;
  for (std::int32_t r = 1; r <= ProblemCount; ++r) {
    expected.insert(ordered[r]);
    actual.insert(Problems[r]);
  }
  ASSERT_EQ(actual, expected);
  ASSERT_EQ(f.Label2->Text(), ProblemSign(kind));

  // Whatever is on the problem line is a row of the current set.
  if (!f.Label1->Text().empty()) {
    const bool shown = std::any_of(expected.begin(), expected.end(), [&](const ProblemRow& row) {
      return f.Label1->Text() == platform::IntToStr(row.Operand1) &&
             f.Label3->Text() == platform::IntToStr(row.Operand2) &&
             (f.Label5->Text().empty() || f.Label5->Text() == platform::IntToStr(row.Answer));
    });
    ASSERT_TRUE(shown);
  } else {
    ASSERT_TRUE(f.Label3->Text().empty());
    ASSERT_TRUE(f.Label5->Text().empty());
  }
}

TEST_F(RandomDrillTest, InvariantsHoldThroughRandomUseOfTheWindow) {
  std::mt19937 rng(20261216);
  platform::TRadioButton* radios[] = {F().RadioButton1, F().RadioButton2, F().RadioButton3,
                                      F().RadioButton4, F().RadioButton5, F().RadioButton6};
  const platform::Key keys[] = {platform::Key::Enter,  platform::Key::Space,    platform::Key::Up,
                                platform::Key::Down,   platform::Key::Home,     platform::Key::End,
                                platform::Key::PageUp, platform::Key::PageDown, platform::Key::Tab};
  for (int step = 0; step < 20000; ++step) {
    switch (std::uniform_int_distribution<int>(0, 9)(rng)) {
      case 0:
        F().Button1->UserClick();
        break;
      case 1:
      case 2:
        F().Button3->UserClick();
        break;
      case 3:
        radios[std::uniform_int_distribution<int>(0, 5)(rng)]->UserClick();
        break;
      case 4:
        F().CheckBox1->UserClick();
        break;
      case 5:
        F().ListBox1->UserClickAt(std::uniform_real_distribution<double>(40, 160)(rng),
                                  std::uniform_real_distribution<double>(270, 500)(rng));
        break;
      case 6:
        F().UserKey(
            keys[std::uniform_int_distribution<int>(0, 8)(rng)],
            static_cast<platform::Modifiers>(std::uniform_int_distribution<int>(0, 1)(rng)));
        break;
      default:
        Advance(std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 6000)(rng)));
    }
    CheckInvariants(F(), step);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
