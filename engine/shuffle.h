#pragma once

#include "engine/problem_table.h"
#include "engine/random_source.h"

// Reseeds `random` from the clock, then for r = 1 .. count exchanges row r with a row drawn
// uniformly from the whole set (1 .. count), which may be r itself or one already visited.
// This is deliberately not Fisher–Yates: the partner's range never shrinks.
void ShuffleProblems(ProblemTable& table, std::int32_t count, RandomSource& random);
