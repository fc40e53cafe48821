/*
 * Checks ShuffleProblems on tables whose rows count from 1, with two kinds of random source.
 * Scripted draws either fix each exchange, so that the final order can be worked out by hand, or
 * fall outside the set. A real generator then shows that a whole set comes back as a permutation
 * and that single draws spread evenly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/shuffle.h"
#include "support/drill_fixture.h"

namespace {

std::vector<ProblemRow> Rows(const ProblemTable& t, std::int32_t count) {
  std::vector<ProblemRow> rows;
  for (std::int32_t r = 1; r <= count; ++r) rows.push_back(t[r]);
  return rows;
}

TEST(Shuffle, ExchangesRowRWithTheDrawnRowInRowOrder) {
  ProblemTable table;
  for (std::int32_t r = 1; r <= 4; ++r) table[r] = {r, 0, r};
  ScriptedRandom random;
  // r=1 with 3, r=2 with itself, r=3 with 1 (already visited), r=4 with 2.
  random.script = {2, 1, 0, 1};
  // Draws count from 0 and rows from 1, so the scripted 2 picks row 3.
  ShuffleProblems(table, 4, random);
  EXPECT_EQ(random.reseeds, 1);
  EXPECT_EQ(random.draws, 4);
  // [1,2,3,4] -> [3,2,1,4] -> [3,2,1,4] -> [1,2,3,4] -> [1,4,3,2]
  const std::vector<std::int32_t> expected = {1, 4, 3, 2};
  for (std::int32_t r = 1; r <= 4; ++r) EXPECT_EQ(table[r].Operand1, expected[r - 1]) << r;
}

TEST(Shuffle, ADrawOutsideTheSetNeverBringsInAForeignRow) {
  ProblemTable table;
  // Rows 4 and 5 are filled but lie outside the set of three, so a stray exchange with them would
  // show as a 4 or 5 in the sorted result.
  for (std::int32_t r = 1; r <= 5; ++r) table[r] = {r, 0, r};
  ScriptedRandom random;
  random.script = {5, -1, 900, 4, 0};
  ShuffleProblems(table, 3, random);
  std::vector<std::int32_t> seen;
  for (std::int32_t r = 1; r <= 3; ++r) seen.push_back(table[r].Operand1);
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<std::int32_t>{1, 2, 3}));
}

TEST(Shuffle, ClockSeededShuffleIsAPermutationAndVaries) {
  ClockSeededRandom random;
  ProblemTable ordered;
  const std::int32_t count = FillProblemRows(ProblemKind::AddTwoOne, ordered);
  ProblemTable first = ordered, second = ordered;
  ShuffleProblems(first, count, random);
  ShuffleProblems(second, count, random);
  auto a = Rows(first, count), b = Rows(second, count), o = Rows(ordered, count);
  // Order is compared before the sorts below, which erase it. Equal sorted lists then prove that
  // no row was lost, doubled or changed.
  EXPECT_NE(a, o);
  EXPECT_NE(a, b) << "two passes reseeded from the clock gave the same order";
  std::sort(a.begin(), a.end());
  std::sort(o.begin(), o.end());
  EXPECT_EQ(a, o);
}

TEST(Shuffle, DrawsAreUniformOverTheWholeRange) {
  // A fixed seed: the bound is then met or missed for good, never by the clock's luck.
  ClockSeededRandom random;
  random.Seed(20261216);
  constexpr int kN = 90, kDraws = 90000;
  std::vector<int> counts(kN);
  for (int i = 0; i < kDraws; ++i) {
    const int k = random.Draw(kN);
    ASSERT_GE(k, 0);
    ASSERT_LT(k, kN);
    ++counts[static_cast<std::size_t>(k)];
  }
  // Chi-squared with 89 degrees of freedom: above 150 has probability below 1e-4.
  double chi2 = 0;
  // 90000 draws over 90 values give an expected count of 1000 for each.
  for (int c : counts) chi2 += (c - 1000.0) * (c - 1000.0) / 1000.0;
  EXPECT_LT(chi2, 150.0);
  EXPECT_EQ(random.Draw(0), 0);
  EXPECT_EQ(random.Draw(1), 0);
}

}  // namespace
