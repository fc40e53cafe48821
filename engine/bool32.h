// A flag of the drill, stored as a 32-bit word: false is 0, true is ~0 (every bit on). Code
// reads it only as "zero or not", so any non-zero word counts as true.
#pragma once

#include <cstdint>

class Bool32 {
 public:
  constexpr Bool32() = default;
  constexpr Bool32(bool value) : word_(value ? -1 : 0) {}  // NOLINT: assigned like a bool
  constexpr explicit operator bool() const { return word_ != 0; }
  constexpr std::int32_t Word() const { return word_; }

 private:
  std::int32_t word_ = 0;
};
