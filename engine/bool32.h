// The drill's flags: a Boolean kept in a 32-bit word, 0 for false and all bits set for true,
// and only ever tested against zero.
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
