#include "platform/device_scale.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using platform::DeviceScale;

constexpr double kScales[] = {1, 1.25, 1.5, 1.75, 2, 2.5, 3};

// Every device pixel maps back to the one logical unit whose forward-mapped span holds it: the
// last pixel drawn for a unit belongs to that unit, the next pixel to the next unit.
TEST(DeviceScale, EveryPixelMapsBackToTheUnitDrawnThere) {
  for (const double s : kScales) {
    const DeviceScale scale(s);
    for (int unit = 0; unit < 700; ++unit) {
      const int first = scale.ToDevice(unit), end = scale.ToDevice(unit + 1);
      ASSERT_LT(first, end) << "scale " << s << " unit " << unit << " has no pixel";
      for (int pixel = first; pixel < end; ++pixel) {
        ASSERT_EQ(scale.UnitAt(pixel), unit) << "scale " << s << " pixel " << pixel;
      }
    }
  }
}

// What a toolkit reports for a device pixel (the pixel divided by the scale) leads back to that
// pixel, though the division is inexact at 1.25 or 1.5.
TEST(DeviceScale, FractionalPositionsLeadBackToTheirPixel) {
  for (const double s : kScales) {
    const DeviceScale scale(s);
    for (int pixel = 0; pixel < 2000; ++pixel) {
      ASSERT_EQ(scale.PixelAt(pixel / s), pixel) << "scale " << s;
    }
  }
}

// A toolkit's fractional position for a pixel gives the unit drawn at that pixel; a whole number
// stays as it is.
TEST(DeviceScale, PositionsFromTheScreenGoToTheUnitDrawnThere) {
  for (const double s : kScales) {
    const DeviceScale scale(s);
    for (int pixel = 0; pixel < 2000; ++pixel) {
      ASSERT_EQ(scale.UnitAtPosition(pixel / s), scale.UnitAt(pixel))
          << "scale " << s << " pixel " << pixel;
    }
    for (int unit = 0; unit < 700; ++unit) ASSERT_EQ(scale.UnitAtPosition(unit), unit);
  }
  // The last device row of an item at 2: 643 / 2 is 321.5, which rounds to the next unit.
  EXPECT_EQ(DeviceScale(2).UnitAtPosition(321.5), 321);
}

TEST(DeviceScale, EdgesRoundToTheNearestPixelAndBadFactorsMeanOne) {
  const struct {
    double scale, logical;
    int device;
  } cases[] = {{1.5, 141, 212},  // 211.5 rounds up
               {1.25, 19, 24},   // 23.75
               {1.25, 38, 48},   // 47.5
               {2, 489.5, 979},
               {1, 0, 0},
               {0, 10, 10},
               {-2, 10, 10},
               {std::numeric_limits<double>::infinity(), 10, 10}};
  for (const auto& c : cases) {
    EXPECT_EQ(DeviceScale(c.scale).ToDevice(c.logical), c.device) << c.scale << " " << c.logical;
  }
  EXPECT_EQ(DeviceScale::ForDpi(144).PixelsPerUnit(), 1.5);
  const auto r = DeviceScale(1.5).ToDeviceRect(54, 280, 90, 210);
  EXPECT_EQ(r.Left, 81);
  EXPECT_EQ(r.Top, 420);
  EXPECT_EQ(r.Width(), 135);
  EXPECT_EQ(r.Height(), 315);
}

}  // namespace
