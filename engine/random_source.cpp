#include "engine/random_source.h"

#include <chrono>

namespace {

ClockSeededRandom& DefaultSource() {
  static ClockSeededRandom source;
  return source;
}

RandomSource* installed = nullptr;

}  // namespace

void ClockSeededRandom::ReseedFromClock() {
  // Both clocks: the wall clock differs between runs, the steady clock between two shuffles
  // within one tick of the wall clock.
  const auto wall = std::chrono::system_clock::now().time_since_epoch().count();
  const auto steady = std::chrono::steady_clock::now().time_since_epoch().count();
  std::seed_seq seq{static_cast<std::uint32_t>(wall), static_cast<std::uint32_t>(wall >> 32),
                    static_cast<std::uint32_t>(steady), static_cast<std::uint32_t>(steady >> 32)};
  engine_.seed(seq);
}

std::int32_t ClockSeededRandom::Draw(std::int32_t n) {
  if (n < 1) return 0;
  return std::uniform_int_distribution<std::int32_t>(0, n - 1)(engine_);
}

RandomSource& CurrentRandomSource() {
  return installed ? *installed : DefaultSource();
}

void SetRandomSource(RandomSource* source) {
  installed = source;
}
