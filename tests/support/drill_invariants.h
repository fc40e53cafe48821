// What must hold between any two events of a running drill, whatever the user did before. One
// checker for the randomised test and the actions fuzzer.
#pragma once

#include <string>

#include "platform/testing/fake_scheduler.h"
#include "ui/unit1.h"

namespace drill {

// Returns what is wrong with the drill's state and screen, or an empty string.
std::string CheckDrillInvariants(const TForm1& form, const platform::FakeScheduler& clock);

}  // namespace drill
