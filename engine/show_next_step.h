#pragma once

// Moves the drill on by one: if no answer is owed, puts the next problem and its "k/N" on screen;
// otherwise fills in the answer beside the problem. Once the last answer is shown it adds the
// closing words to the status line, halts the timer and rewinds to problem 1, so the next call
// starts the set over. An empty set is left alone.
void ShowNextStep();
