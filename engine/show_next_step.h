#pragma once

// One half-step of the drill: shows the next problem with its position "k/N", or the answer of
// the problem on screen. After the last answer it appends the end-of-set text to the status
// line, stops the timer and puts the cursor back on problem 1. Does nothing on an empty set.
void ShowNextStep();
