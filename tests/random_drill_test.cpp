// Thousands of random user actions and ticks on the whole program, with the drill's invariants
// (the checker the actions fuzzer uses) checked after every one. The actions come from the test
// seed, which a failure prints.
#include <random>

#include "support/drill_fixture.h"
#include "support/drill_invariants.h"

namespace {

using RandomDrillTest = DrillFixture;

TEST_F(RandomDrillTest, InvariantsHoldThroughRandomUseOfTheWindow) {
  // Every choice below draws from this one generator, so adding, removing or reordering a draw
  // shifts the actions that follow it under the same seed.
  std::mt19937 rng(Seed());
  platform::TRadioButton* radios[] = {F().RadioButton1, F().RadioButton2, F().RadioButton3,
                                      F().RadioButton4, F().RadioButton5, F().RadioButton6};
  const platform::Key keys[] = {platform::Key::Enter,  platform::Key::Space,    platform::Key::Up,
                                platform::Key::Down,   platform::Key::Home,     platform::Key::End,
                                platform::Key::PageUp, platform::Key::PageDown, platform::Key::Tab};
  // Checked before any action, so that a state already broken at start-up is not blamed on step 0.
  ASSERT_EQ(drill::CheckDrillInvariants(F(), EventScheduler()), "") << "right after start-up";
  for (int step = 0; step < 20000; ++step) {
    // Both bounds are inclusive, giving ten equally likely values. Button3 has two of them, and 7,
    // 8 and 9 fall to the default, so about three steps in ten let time pass.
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
        // The index runs from 0 to 8 for the nine entries of keys, so this bound must change with
        // the array.
        F().UserKey(
            keys[std::uniform_int_distribution<int>(0, 8)(rng)],
            static_cast<platform::Modifiers>(std::uniform_int_distribution<int>(0, 1)(rng)));
        break;
      default:
        Advance(std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 6000)(rng)));
    }
    // ASSERT leaves the test at the first failed check, so the step printed is the one that broke
    // the rule.
    ASSERT_EQ(drill::CheckDrillInvariants(F(), EventScheduler()), "") << "after step " << step;
  }
}

}  // namespace
