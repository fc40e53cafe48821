/*
 * Defines the drill's shared state: no set, cursor on row 1.
 */
#include "engine/drill_state.h"

ProblemTable Problems;
std::int32_t ProblemCount = 0;
std::int32_t CurrentIndex = 1;
Bool32 AnswerPending;
Bool32 StepMode;
