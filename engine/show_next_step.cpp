/*
 * Alternates between showing a problem and showing its answer, with AnswerPending telling which is
 * due.
 */
#include "engine/show_next_step.h"

#include "engine/drill_state.h"
#include "ui/unit1.h"

namespace {
constexpr std::u16string_view kAllDone = u" ぜんぶおしまいです";
}  // namespace

void ShowNextStep() {
  using platform::IntToStr;
  // With no set there is no row to show: row 1 would belong to no set.
  if (!Form1 || ProblemCount <= 0) return;

  if (!AnswerPending) {
    const ProblemRow& row = Problems[CurrentIndex];
    Form1->Label5->SetText(u"");
    Form1->Label1->SetText(IntToStr(row.Operand1));
    Form1->Label3->SetText(IntToStr(row.Operand2));
    Form1->Label6->SetText(IntToStr(CurrentIndex) + u"/" + IntToStr(ProblemCount));
    AnswerPending = true;
    return;
  }

  // The cursor still names the problem on screen, so the answer is read before it advances.
  Form1->Label5->SetText(IntToStr(Problems[CurrentIndex].Answer));
  AnswerPending = false;
  ++CurrentIndex;
  if (CurrentIndex > ProblemCount) {
    // Appended, not replaced: Announcer::AddedRemark needs the old text as a prefix to pick out
    // the closing words.
    Form1->Label6->SetText(Form1->Label6->Text() + platform::UnicodeString(kAllDone));
    Form1->Timer1->SetEnabled(false);
    CurrentIndex = 1;
  }
}
