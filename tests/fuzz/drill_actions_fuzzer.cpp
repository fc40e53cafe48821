// Arbitrary sequences of clicks, keys, list picks, closes and virtual-time advances on the whole
// program; after every action the drill's invariants must hold.
#include <cstdio>
#include <cstdlib>

#include "drill_session.h"
#include "support/drill_invariants.h"
#include "ui/embedded_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::DrillSession session(EmbeddedLayout);
  if (!session.StartError().empty()) {
    std::fprintf(stderr, "the real layout was refused: %s\n", session.StartError().c_str());
    std::abort();
  }
  fuzz::ByteReader input({data, size});
  std::size_t action = 0;
  do {
    if (std::string error = drill::CheckDrillInvariants(*Form1, session.EventScheduler());
        !error.empty()) {
      std::fprintf(stderr, "after action %zu: %s\n", action, error.c_str());
      std::abort();
    }
    ++action;
  } while (!input.Empty() && session.Step(input));
  return 0;
}
