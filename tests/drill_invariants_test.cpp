// The invariant checker the randomised test and the actions fuzzer rely on must be able to fail:
// a healthy drill passes, and each way of breaking the drill's state or screen, applied alone,
// is reported.
#include "support/drill_invariants.h"

#include <cctype>
#include <string>

#include "engine/drill_state.h"
#include "support/drill_fixture.h"

namespace {

// Every row goes through one plain function pointer, so a lambda here can capture nothing: it
// reaches the form and the clock through its parameters and the drill's state through the globals.
struct Breakage {
  const char* name;
  void (*apply)(TForm1& form, platform::FakeScheduler& clock);
};

// The rows count on the screen SetUp leaves. The status then stands at problem 2, so "3/100" is
// wrong by exactly one.
const Breakage kBreakages[] = {
    {"cursor before the set", [](TForm1&, platform::FakeScheduler&) { CurrentIndex = 0; }},
    {"cursor past the set",
     [](TForm1&, platform::FakeScheduler&) { CurrentIndex = ProblemCount + 1; }},
    {"count of another kind", [](TForm1&, platform::FakeScheduler&) { ProblemCount = 90; }},
    {"a row doubled", [](TForm1&, platform::FakeScheduler&) { Problems[2] = Problems[1]; }},
    {"a foreign row",
     [](TForm1&, platform::FakeScheduler&) {
       // The numbers agree with each other, 42 + 42 = 84, so checking the sum alone would not
       // expose this row.
       Problems[5] = ProblemRow{42, 42, 84};
     }},
    {"stepping with the timer on",
     [](TForm1& f, platform::FakeScheduler&) {
       // Both halves are set, so the row does not depend on what the clicks in SetUp left in
       // StepMode.
       StepMode = true;
       f.Timer1->SetEnabled(true);
     }},
    {"no radio button checked",
     [](TForm1& f, platform::FakeScheduler&) {
       // The handler goes first, so unchecking the button cannot set off the form's own reaction
       // to a change.
       f.RadioButton1->OnChange = nullptr;
       f.RadioButton1->SetIsChecked(false);
     }},
    {"interval not the list's pace",
     [](TForm1& f, platform::FakeScheduler&) { f.Timer1->SetInterval(3000); }},
    {"a stale task pending",
     [](TForm1&, platform::FakeScheduler& clock) { clock.PostAt(clock.Now() + 1s, [] {}); }},
    {"Label4 lost", [](TForm1& f, platform::FakeScheduler&) { f.Label4->SetText(u"="); }},
    {"wrong sign", [](TForm1& f, platform::FakeScheduler&) { f.Label2->SetText(u"+"); }},
    {"operand not of the cursor's row",
     [](TForm1& f, platform::FakeScheduler&) { f.Label1->SetText(u"8"); }},
    {"answer shown early", [](TForm1& f, platform::FakeScheduler&) { f.Label5->SetText(u"3"); }},
    {"status off by one", [](TForm1& f, platform::FakeScheduler&) { f.Label6->SetText(u"3/100"); }},
};

class DrillInvariantsTest : public DrillFixture, public ::testing::WithParamInterface<Breakage> {
 protected:
  // A problem on screen: three steps in, the cursor on problem 2 with its question shown.
  void SetUp() override {
    // The clicks below go through F(), so the fixture's own set-up has to come first.
    DrillFixture::SetUp();
    for (int i = 0; i < 3; ++i) F().Button3->UserClick();
  }
};

TEST_P(DrillInvariantsTest, IsReported) {
  // Without this check before the damage, a checker that complains about everything would pass
  // every row.
  ASSERT_EQ(drill::CheckDrillInvariants(F(), EventScheduler()), "")
      << "a healthy drill was refused";
  GetParam().apply(F(), EventScheduler());
  // Any message will do: a row shows that the damage is noticed, not which rule notices it.
  EXPECT_NE(drill::CheckDrillInvariants(F(), EventScheduler()), "");
}

INSTANTIATE_TEST_SUITE_P(EachBreakage, DrillInvariantsTest, ::testing::ValuesIn(kBreakages),
                         [](const ::testing::TestParamInfo<Breakage>& param) {
                           // GoogleTest takes only letters, digits and underscores in a
                           // parameter's name, so "a row doubled" becomes "a_row_doubled". Names
                           // must still differ after that replacement.
                           std::string name = param.param.name;
                           for (char& c : name) {
                             // isalnum is undefined for negative values other than EOF, which a
                             // plain char can hold, hence the cast.
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace
