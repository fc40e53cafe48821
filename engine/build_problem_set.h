#pragma once

// Builds the set the radio buttons choose, in its fixed order or, with the shuffle box ticked,
// shuffled; writes its sign, clears the other display fields but the "＝", and puts the cursor
// on problem 1. Leaves the timer and StepMode alone.
void BuildProblemSet();
