// Where the shuffle gets its randomness. The program reseeds from the clock at every shuffle;
// tests install a source of their own to fix the draws.
#pragma once

#include <cstdint>
#include <random>

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual void ReseedFromClock() = 0;
  // Uniform over 0 .. n-1, without modulo bias; 0 when n < 1.
  virtual std::int32_t Draw(std::int32_t n) = 0;
};

class ClockSeededRandom final : public RandomSource {
 public:
  void ReseedFromClock() override;
  std::int32_t Draw(std::int32_t n) override;
  // A fixed seed, so that a run can be repeated.
  void Seed(std::uint32_t seed) { engine_.seed(seed); }

 private:
  std::mt19937 engine_;
};

// The source in use: the clock-seeded one unless a test installed another.
RandomSource& CurrentRandomSource();
// `source` is borrowed; nullptr puts the clock-seeded source back.
void SetRandomSource(RandomSource* source);
