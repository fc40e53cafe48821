#include "engine/shuffle.h"

#include <utility>

void ShuffleProblems(ProblemTable& table, std::int32_t count, RandomSource& random) {
  random.ReseedFromClock();
  for (std::int32_t r = 1; r <= count; ++r) {
    const std::int32_t k = random.Draw(count);
    // A source that breaks its contract must not move a row from outside the set into it.
    if (k < 0 || k >= count) continue;
    std::swap(table[r], table[k + 1]);
  }
}
