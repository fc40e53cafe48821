/*
 * Generates every set with one nested loop: RuleOf supplies the two ranges and a function turning
 * a pair into a row, and FillProblemRows runs them. Subtraction and division rows are built
 * backwards from the answer, so no result is negative or fractional.
 */
#include "engine/problem_table.h"

namespace {

struct FillRule {
  std::int32_t a_first, a_last;  // outer count
  std::int32_t b_first, b_last;  // inner count, runs fastest
  ProblemRow (*row)(std::int32_t a, std::int32_t b);
};

FillRule RuleOf(ProblemKind kind) {
  switch (kind) {
    case ProblemKind::AddOneOne:
      return {0, 9, 0, 9, [](std::int32_t a, std::int32_t b) { return ProblemRow{a, b, a + b}; }};
    case ProblemKind::AddTwoOne:
      // 90 × 10 = 900 rows, exactly ProblemTable::kRows; a wider range would run past the table.
      return {10, 99, 0, 9, [](std::int32_t a, std::int32_t b) { return ProblemRow{a, b, a + b}; }};
    case ProblemKind::SubEasy:
      return {0, 9, 0, 9, [](std::int32_t a, std::int32_t b) { return ProblemRow{a + b, a, b}; }};
    case ProblemKind::SubOneDigit:
      // The inner count is taken away here: a = 12, b = 5 gives 17 - 5 = 12.
      return {10, 99, 0, 9, [](std::int32_t a, std::int32_t b) { return ProblemRow{a + b, b, a}; }};
    case ProblemKind::TimesTable:
      return {0, 9, 0, 9, [](std::int32_t a, std::int32_t b) { return ProblemRow{a, b, a * b}; }};
    case ProblemKind::TimesTableReverse:
      // b starts at 1 to keep zero out of the divisor, leaving 90 rows.
      return {0, 9, 1, 9, [](std::int32_t a, std::int32_t b) { return ProblemRow{a * b, b, a}; }};
  }
  // An empty range, so the null function is never called.
  return {0, -1, 0, -1, nullptr};
}

}  // namespace

std::int32_t FillProblemRows(ProblemKind kind, ProblemTable& table) {
  const FillRule rule = RuleOf(kind);
  std::int32_t row = 0;
  for (std::int32_t a = rule.a_first; a <= rule.a_last; ++a) {
    for (std::int32_t b = rule.b_first; b <= rule.b_last; ++b) {
      table[++row] = rule.row(a, b);
    }
  }
  return row;
}

std::u16string_view ProblemSign(ProblemKind kind) {
  switch (kind) {
    case ProblemKind::AddOneOne:
      return u"\uFF0B";  // ＋
    case ProblemKind::AddTwoOne:
      return u"+";
    case ProblemKind::SubEasy:
    case ProblemKind::SubOneDigit:
      return u"\u30FC";  // ー, serving as the minus sign
    case ProblemKind::TimesTable:
      return u"\u00D7";  // ×
    case ProblemKind::TimesTableReverse:
      return u"\u00F7";  // ÷
  }
  return u"";
}
