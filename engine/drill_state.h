// The drill's state: one instance for the whole program, living as long as it, shared by every
// handler. Only BuildProblemSet writes the table and ProblemCount; only BuildProblemSet and
// ShowNextStep move the cursor; only the pacing commands set StepMode.
#pragma once

#include <cstdint>

#include "engine/bool32.h"
#include "engine/problem_table.h"

extern ProblemTable Problems;
// Rows 1 .. ProblemCount are the current set, row 1 first; 0 before the first build.
extern std::int32_t ProblemCount;
// The problem the next step shows (AnswerPending false) or the one on screen (true).
extern std::int32_t CurrentIndex;
// The problem on screen still owes its answer.
extern Bool32 AnswerPending;
// The last pacing command was a single step rather than a timed run.
extern Bool32 StepMode;
