// The whole program on the headless backend, driven by a byte string read as user actions
// and virtual-time advances. Shared by the fuzz targets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>

#include "engine/random_source.h"
#include "platform/testing/headless_backend.h"
#include "ui/unit1.h"

namespace fuzz {

// Reproducible shuffles: every reseed starts the same sequence again, offset by its count, so a
// crashing input crashes again when replayed.
class ReplayableRandom final : public RandomSource {
 public:
  void ReseedFromClock() override { engine_.seed(++reseeds_); }
  std::int32_t Draw(std::int32_t n) override {
    if (n < 1) return 0;
    return std::uniform_int_distribution<std::int32_t>(0, n - 1)(engine_);
  }

 private:
  std::mt19937 engine_;
  std::uint32_t reseeds_ = 0;
};

// Reads the input front to back; past its end every read gives 0.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  bool Empty() const { return pos_ >= bytes_.size(); }
  std::uint8_t Next() { return Empty() ? 0 : bytes_[pos_++]; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

class DrillSession {
 public:
  // Builds Form1 from the layouts `reader` gives, as start-up does. Form1 is null afterwards
  // if the layout was refused.
  explicit DrillSession(platform::LayoutReader reader);
  ~DrillSession();
  DrillSession(const DrillSession&) = delete;
  DrillSession& operator=(const DrillSession&) = delete;

  const std::string& StartError() const { return start_error_; }
  bool Running() const { return start_error_.empty() && !app_.Terminated(); }
  platform::FakeScheduler& EventScheduler() { return backend_.EventScheduler(); }

  // Performs the action the next bytes encode. Returns false once the window has closed.
  bool Step(ByteReader& input);

 private:
  void ClickAt(double x, double y);
  void Advance(platform::Scheduler::Duration d);

  ReplayableRandom random_;
  platform::HeadlessBackend backend_;
  platform::TApplication app_;
  std::string start_error_;
};

}  // namespace fuzz
