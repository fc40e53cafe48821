/*
 * Checks the problem table without a form or timer. One test compares chosen rows with literal
 * values, which pins the row order; the next walks each set in full and recomputes its answers, so
 * it would accept the same rows in another order. The last pins the sign characters by code point.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/problem_table.h"

namespace {

struct RowCase {
  ProblemKind kind;
  // Counts from 1, like the table. In SubEasy the answer runs fastest within a subtrahend, so row
  // 11 is subtrahend 1, answer 0: 1 - 1.
  std::int32_t row;
  ProblemRow expected;
};

// The first and last rows and the group boundaries of each set.
constexpr RowCase kRowCases[] = {
    {ProblemKind::AddOneOne, 1, {0, 0, 0}},
    {ProblemKind::AddOneOne, 11, {1, 0, 1}},
    {ProblemKind::AddOneOne, 100, {9, 9, 18}},
    {ProblemKind::AddTwoOne, 1, {10, 0, 10}},
    {ProblemKind::AddTwoOne, 900, {99, 9, 108}},
    {ProblemKind::SubEasy, 2, {1, 0, 1}},
    {ProblemKind::SubEasy, 11, {1, 1, 0}},
    {ProblemKind::SubEasy, 100, {18, 9, 9}},
    {ProblemKind::SubOneDigit, 2, {11, 1, 10}},
    {ProblemKind::SubOneDigit, 11, {11, 0, 11}},
    {ProblemKind::SubOneDigit, 900, {108, 9, 99}},
    {ProblemKind::TimesTable, 100, {9, 9, 81}},
    {ProblemKind::TimesTableReverse, 1, {0, 1, 0}},
    {ProblemKind::TimesTableReverse, 10, {1, 1, 1}},
    {ProblemKind::TimesTableReverse, 90, {81, 9, 9}},
};

TEST(ProblemTable, FillRulesGiveTheListedRows) {
  for (const auto& c : kRowCases) {
    ProblemTable table;
    FillProblemRows(c.kind, table);
    EXPECT_EQ(table[c.row], c.expected) << "kind " << static_cast<int>(c.kind) << " row " << c.row;
  }
}

TEST(ProblemTable, EverySetHasItsCountDistinctRowsThatAreRightSums) {
  struct {
    ProblemKind kind;
    std::int32_t count;
    std::int32_t (*answer)(std::int32_t, std::int32_t);
  } const kinds[] = {
      {ProblemKind::AddOneOne, 100, [](std::int32_t a, std::int32_t b) { return a + b; }},
      {ProblemKind::AddTwoOne, 900, [](std::int32_t a, std::int32_t b) { return a + b; }},
      {ProblemKind::SubEasy, 100, [](std::int32_t a, std::int32_t b) { return a - b; }},
      {ProblemKind::SubOneDigit, 900, [](std::int32_t a, std::int32_t b) { return a - b; }},
      {ProblemKind::TimesTable, 100, [](std::int32_t a, std::int32_t b) { return a * b; }},
      {ProblemKind::TimesTableReverse, 90, [](std::int32_t a, std::int32_t b) { return a / b; }},
  };
  for (const auto& k : kinds) {
    ProblemTable table;
    // Stops the whole test on a wrong count, since the loop below reads rows up to that count.
    ASSERT_EQ(FillProblemRows(k.kind, table), k.count);
    std::set<ProblemRow> distinct;
    for (std::int32_t r = 1; r <= k.count; ++r) {
      const ProblemRow& row = table[r];
      distinct.insert(row);
      EXPECT_EQ(row.Answer, k.answer(row.Operand1, row.Operand2)) << "row " << r;
      EXPECT_GE(std::min({row.Operand1, row.Operand2, row.Answer}), 0);
      // The largest number in the sets is 108, from 99 + 9 and from 108 - 9.
      EXPECT_LE(std::max({row.Operand1, row.Operand2, row.Answer}), 108);
      if (k.kind == ProblemKind::TimesTableReverse) {
        // Integer division truncates, so 7 / 2 = 3 would pass the answer check; only the remainder
        // shows it isn't exact.
        EXPECT_EQ(row.Operand1 % row.Operand2, 0);
      }
    }
    // A repeated row is stored once and leaves the set smaller than the count.
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(k.count));
  }
}

// Escapes keep look-alikes apart: the two additions differ (fullwidth and ASCII plus), and both
// subtractions use U+30FC, the long vowel mark, not a minus.
TEST(ProblemTable, SignsAreTheExactCharacters) {
  EXPECT_EQ(ProblemSign(ProblemKind::AddOneOne), u"\uFF0B");
  EXPECT_EQ(ProblemSign(ProblemKind::AddTwoOne), u"\u002B");
  EXPECT_EQ(ProblemSign(ProblemKind::SubEasy), u"\u30FC");
  EXPECT_EQ(ProblemSign(ProblemKind::SubOneDigit), u"\u30FC");
  EXPECT_EQ(ProblemSign(ProblemKind::TimesTable), u"\u00D7");
  EXPECT_EQ(ProblemSign(ProblemKind::TimesTableReverse), u"\u00F7");
}

}  // namespace
