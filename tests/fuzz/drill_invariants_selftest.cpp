// The invariant checker must be able to fail: a healthy drill passes, and each way of breaking
// the drill's state or screen, applied alone, is reported.
#include <cstdio>
#include <functional>
#include <utility>

#include "support/drill_invariants.h"
#include "drill_session.h"
#include "engine/drill_state.h"
#include "ui/embedded_layout.h"

namespace {

struct Breakage {
  const char* name;
  std::function<void(TForm1&)> apply;
};

}  // namespace

int main() {
  const Breakage breakages[] = {
      {"cursor before the set", [](TForm1&) { CurrentIndex = 0; }},
      {"cursor past the set", [](TForm1&) { CurrentIndex = ProblemCount + 1; }},
      {"count of another kind", [](TForm1&) { ProblemCount = 90; }},
      {"a row doubled", [](TForm1&) { Problems[2] = Problems[1]; }},
      {"a foreign row",
       [](TForm1&) {
         Problems[5] = ProblemRow{42, 42, 84};
       }},
      {"stepping with the timer on",
       [](TForm1& f) {
         StepMode = true;
         f.Timer1->SetEnabled(true);
       }},
      {"no radio button checked",
       [](TForm1& f) {
         f.RadioButton1->OnChange = nullptr;
         f.RadioButton1->SetIsChecked(false);
       }},
      {"interval not the list's pace", [](TForm1& f) { f.Timer1->SetInterval(3000); }},
      {"Label4 lost", [](TForm1& f) { f.Label4->SetText(u"="); }},
      {"wrong sign", [](TForm1& f) { f.Label2->SetText(u"+"); }},
      {"operand not of the cursor's row", [](TForm1& f) { f.Label1->SetText(u"8"); }},
      {"answer shown early", [](TForm1& f) { f.Label5->SetText(u"3"); }},
      {"status off by one", [](TForm1& f) { f.Label6->SetText(u"3/100"); }},
  };
  int failures = 0;
  for (const Breakage& b : breakages) {
    fuzz::DrillSession session(EmbeddedLayout);
    // A problem on screen: two steps in, the cursor on problem 2 with its question shown.
    for (int i = 0; i < 3; ++i) Form1->Button3->UserClick();
    if (const std::string e = drill::CheckDrillInvariants(*Form1, session.Clock()); !e.empty()) {
      std::printf("FAIL: a healthy drill was refused: %s\n", e.c_str());
      return 1;
    }
    b.apply(*Form1);
    const std::string e = drill::CheckDrillInvariants(*Form1, session.Clock());
    std::printf("%s: %s\n", b.name, e.empty() ? "NOT REPORTED" : e.c_str());
    failures += e.empty();
  }
  return failures == 0 ? 0 : 1;
}
