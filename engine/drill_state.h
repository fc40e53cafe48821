// Where the drill keeps what it knows between events: plain globals, created once at start-up
// and read and written by every handler that needs them. Only BuildProblemSet writes the table
// and ProblemCount; only BuildProblemSet and ShowNextStep move the cursor; only the pacing
// commands set StepMode.
#pragma once

#include <cstdint>

#include "engine/bool32.h"
#include "engine/problem_table.h"

extern ProblemTable Problems;
// Rows 1 .. ProblemCount are the current set, row 1 first; 0 before the first build.
extern std::int32_t ProblemCount;
// The problem the next step shows (AnswerPending false) or the one on screen (true).
extern std::int32_t CurrentIndex;
// True while a problem is shown and its answer is not yet.
extern Bool32 AnswerPending;
// True after ひとつずつ, false after タイマーで (and before either): whether the user is
// stepping by hand.
extern Bool32 StepMode;
