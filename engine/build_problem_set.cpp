/*
 * Fills the shared table with the set whose radio button is checked and resets the cursor that
 * ShowNextStep reads, filling first and shuffling in place afterwards.
 */
#include "engine/build_problem_set.h"

#include <optional>

#include "engine/drill_state.h"
#include "engine/shuffle.h"
#include "ui/unit1.h"

namespace {

// Tested in the order 1, 3, 2, 4, 5, 6: should several be checked at once, the first wins.
std::optional<ProblemKind> ChosenKind(const TForm1& form) {
  const std::pair<platform::TRadioButton*, ProblemKind> order[] = {
      {form.RadioButton1, ProblemKind::AddOneOne},
      {form.RadioButton3, ProblemKind::SubEasy},
      {form.RadioButton2, ProblemKind::AddTwoOne},
      {form.RadioButton4, ProblemKind::SubOneDigit},
      {form.RadioButton5, ProblemKind::TimesTable},
      {form.RadioButton6, ProblemKind::TimesTableReverse},
  };
  for (const auto& [button, kind] : order) {
    if (button->IsChecked()) return kind;
  }
  return std::nullopt;
}

}  // namespace

void BuildProblemSet() {
  if (!Form1) return;
  // Reset before the choice is looked up: with no button checked the count stays 0, and
  // ShowNextStep then does nothing.
  ProblemCount = 0;
  CurrentIndex = 1;
  AnswerPending = false;

  Form1->Label1->SetText(u"");
  Form1->Label2->SetText(u"");
  Form1->Label3->SetText(u"");
  Form1->Label5->SetText(u"");
  Form1->Label6->SetText(u"");

  if (const auto kind = ChosenKind(*Form1)) {
    ProblemCount = FillProblemRows(*kind, Problems);
    Form1->Label2->SetText(platform::UnicodeString(ProblemSign(*kind)));
  }

  // Shuffles only rows 1 to ProblemCount, so rows left over from a larger earlier set stay out;
  // with a count of 0 no row moves.
  if (Form1->CheckBox1->IsChecked()) ShuffleProblems(Problems, ProblemCount, CurrentRandomSource());
}
