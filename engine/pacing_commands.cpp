// The button, list, radio and check box handlers: they choose when the set is rebuilt and when
// ShowNextStep runs, by hand or from the timer.

#include "engine/build_problem_set.h"
#include "engine/drill_state.h"
#include "engine/show_next_step.h"
#include "ui/unit1.h"

namespace {

// (ItemIndex + 1) seconds a half-step; a list with no selection would give 0, which the timer
// takes as "no ticks".
std::uint32_t PaceFromList() {
  const int index = Form1->ListBox1->ItemIndex();
  return index < 0 ? 0u : static_cast<std::uint32_t>(index + 1) * 1000u;
}

}  // namespace

void TForm1::FormCreate(platform::TObject* /*Sender*/) {
  Form1->Timer1->SetEnabled(false);
  Form1->Label4->SetText(u"\uFF1D");  // ＝
  StepMode = false;
  BuildProblemSet();
}

void TForm1::Button1Click(platform::TObject* /*Sender*/) {
  // After single steps the run goes on from the cursor instead of starting a new set.
  if (!StepMode) BuildProblemSet();
  Form1->Timer1->SetInterval(PaceFromList());
  Form1->Timer1->SetEnabled(true);
  StepMode = false;
  ShowNextStep();
}

void TForm1::Button3Click(platform::TObject* /*Sender*/) {
  if (!StepMode) Form1->Timer1->SetEnabled(false);
  ShowNextStep();
  StepMode = true;
}

void TForm1::Timer1Timer(platform::TObject* /*Sender*/) {
  ShowNextStep();
}

void TForm1::ListBox1Change(platform::TObject* /*Sender*/) {
  Form1->Timer1->SetInterval(PaceFromList());
}

void TForm1::RadioButton1Change(platform::TObject* /*Sender*/) {
  BuildProblemSet();
}

void TForm1::CheckBox1Change(platform::TObject* /*Sender*/) {
  BuildProblemSet();
}
