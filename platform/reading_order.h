// The order in which assistive technology walks a form's controls: first what the window
// shows to be read (its labels) in reading order, top to bottom and left to right, then what
// the user acts on, in Tab order.
#pragma once

#include <vector>

#include "platform/control.h"

namespace platform {

class TForm;

// Sorts `controls` top to bottom, and left to right within a row; stable for ties.
void SortInReadingOrder(std::vector<TControl*>& controls);

// Every control of `form` in the order assistive technology lists it.
std::vector<TControl*> AccessibleOrder(const TForm& form);

}  // namespace platform
