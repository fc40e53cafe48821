#include "support/drill_invariants.h"

#include <array>
#include <cstdint>

#include "engine/drill_state.h"
#include "engine/problem_table.h"

namespace drill {
namespace {

using platform::IntToStr;
using platform::UnicodeString;

constexpr std::u16string_view kAllDone = u" ぜんぶおしまいです";

// An order-independent fingerprint of a multiset of rows: the sum of well-mixed row hashes.
// Equal for any permutation; a missing, doubled or foreign row changes it (but for a 2^-64
// chance). Cheap enough to check after every action, unlike sorting the table.
std::uint64_t Mix(const ProblemRow& row) {
  std::uint64_t x = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(row.Operand1)) << 40) ^
                    (static_cast<std::uint64_t>(static_cast<std::uint32_t>(row.Operand2)) << 20) ^
                    static_cast<std::uint32_t>(row.Answer);
  x += 0x9E3779B97F4A7C15u;  // splitmix64
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9u;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBu;
  return x ^ (x >> 31);
}

struct SetFingerprint {
  std::int32_t count = 0;
  std::uint64_t sum = 0;
};

// The kind's ordered set, fingerprinted once per kind.
const SetFingerprint& ExpectedSet(ProblemKind kind) {
  static std::array<SetFingerprint, 6> sets;
  auto& set = sets[static_cast<std::size_t>(kind)];
  if (set.count == 0) {
    ProblemTable table;
    set.count = FillProblemRows(kind, table);
    for (std::int32_t r = 1; r <= set.count; ++r) set.sum += Mix(table[r]);
  }
  return set;
}

std::string CheckLabels(const TForm1& f) {
  const UnicodeString& l1 = f.Label1->Text();
  const UnicodeString& l3 = f.Label3->Text();
  const UnicodeString& l5 = f.Label5->Text();
  const UnicodeString& l6 = f.Label6->Text();
  const UnicodeString n = IntToStr(ProblemCount);

  if (AnswerPending) {
    const ProblemRow& row = Problems[CurrentIndex];
    if (l1 != IntToStr(row.Operand1) || l3 != IntToStr(row.Operand2) || !l5.empty() ||
        l6 != IntToStr(CurrentIndex) + u"/" + n) {
      return "the problem on screen is not the row under the cursor";
    }
    return {};
  }
  if (l1.empty() && l3.empty() && l5.empty() && l6.empty()) {
    // Right after a build: nothing shown yet, cursor on problem 1.
    return CurrentIndex == 1 ? std::string() : "cleared labels but the cursor is not on 1";
  }
  // An answer is on screen: that of the row before the cursor, or of the last row after a wrap.
  const std::int32_t shown = CurrentIndex == 1 ? ProblemCount : CurrentIndex - 1;
  const ProblemRow& row = Problems[shown];
  UnicodeString status = IntToStr(shown) + u"/" + n;
  if (shown == ProblemCount) status += kAllDone;
  if (l1 != IntToStr(row.Operand1) || l3 != IntToStr(row.Operand2) || l5 != IntToStr(row.Answer) ||
      l6 != status) {
    return "the answer on screen is not that of the row before the cursor";
  }
  return {};
}

}  // namespace

std::string CheckDrillInvariants(const TForm1& f, const platform::FakeScheduler& clock) {
  const platform::TRadioButton* radios[] = {f.RadioButton1, f.RadioButton2, f.RadioButton3,
                                            f.RadioButton4, f.RadioButton5, f.RadioButton6};
  int checked = 0;
  int kind_index = -1;
  for (int i = 0; i < 6; ++i) {
    if (radios[i]->IsChecked()) {
      ++checked;
      kind_index = i;
    }
  }
  if (checked != 1) return "not exactly one radio button is checked";
  const auto kind = static_cast<ProblemKind>(kind_index);

  const SetFingerprint& expected = ExpectedSet(kind);
  if (ProblemCount != expected.count) return "ProblemCount does not match the chosen kind";
  if (CurrentIndex < 1 || CurrentIndex > ProblemCount) return "CurrentIndex left the set";
  std::uint64_t sum = 0;
  for (std::int32_t r = 1; r <= ProblemCount; ++r) sum += Mix(Problems[r]);
  if (sum != expected.sum) return "the table is not a permutation of the chosen set";

  if (StepMode && f.Timer1->Enabled()) return "stepping with the timer running";
  const int item = f.ListBox1->ItemIndex();
  if (item < 0 || item > 4) return "the pace list has no valid selection";
  if (f.Timer1->Interval() != static_cast<std::uint32_t>(item + 1) * 1000u) {
    return "the timer's interval is not the pace the list shows";
  }
  if (f.Timer1->Armed() != (f.Timer1->Enabled() && f.Timer1->Interval() > 0)) {
    return "the timer is armed while stopped, or stopped while enabled";
  }
  // The timer is the program's only source of delayed work: nothing may pile up.
  if (clock.PendingCount() > (f.Timer1->Armed() ? 1u : 0u)) return "stale tasks are pending";

  if (f.Label4->Text() != u"\uFF1D") return "Label4 lost its \"=\"";
  if (f.Label2->Text() != ProblemSign(kind)) return "Label2 does not show the kind's sign";
  return CheckLabels(f);
}

}  // namespace drill
