// How the client area's logical units (1/96 inch) become device pixels, and back. Drawing maps
// each edge forward and rounds it to the nearest pixel, so neighbours never overlap or gap. A
// device pixel maps back to the logical unit whose forward-mapped span holds it, so a click on the
// last pixel row drawn for a thing lands on that thing at every scale.
#pragma once

#include <cmath>

namespace platform {

struct TDevicePoint {
  int X = 0, Y = 0;
};

// Right and bottom are exclusive.
struct TDeviceRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
};

class DeviceScale {
 public:
  static constexpr double kLogicalDpi = 96;

  // Anything but a positive, finite factor means 1.
  explicit DeviceScale(double pixels_per_unit)
      : scale_(std::isfinite(pixels_per_unit) && pixels_per_unit > 0 ? pixels_per_unit : 1) {}
  static DeviceScale ForDpi(unsigned dpi) { return DeviceScale(dpi / kLogicalDpi); }

  double PixelsPerUnit() const { return scale_; }

  // A logical coordinate to the device pixel edge nearest to it (halves round up).
  int ToDevice(double logical) const {
    return static_cast<int>(std::floor(logical * scale_ + 0.5));
  }
  // A rectangle of (x, y, width, height) in logical units to device pixels, edge by edge.
  TDeviceRect ToDeviceRect(double x, double y, double width, double height) const {
    return {ToDevice(x), ToDevice(y), ToDevice(x + width), ToDevice(y + height)};
  }
  template <class Bounds>  // anything with X, Y, Width and Height (TBounds)
  TDeviceRect ToDeviceRect(const Bounds& b) const {
    return ToDeviceRect(b.X, b.Y, b.Width, b.Height);
  }

  // The logical unit u whose span [ToDevice(u), ToDevice(u + 1)) holds device pixel `pixel`: the
  // largest u with u * scale < pixel + 1/2.
  int UnitAt(int pixel) const { return static_cast<int>(std::ceil((pixel + 0.5) / scale_)) - 1; }
  // The device pixel under a position that a toolkit reports in fractional logical units (its
  // device position divided by the scale); the tolerance absorbs that division's rounding.
  int PixelAt(double logical) const {
    return static_cast<int>(std::floor(logical * scale_ + 1e-6));
  }
  // A position that a toolkit reports in logical units, as the unit that hit testing uses. Input
  // from the screen comes as a device pixel divided by the scale and maps to the unit drawn at
  // that pixel (rounding it to the nearest unit, as toolkits do, may give the next one). A
  // whole number is already a unit (synthetic input, or a pixel on a unit's first edge).
  int UnitAtPosition(double logical) const {
    const double whole = std::floor(logical + 0.5);
    if (std::fabs(logical - whole) < 1e-6) return static_cast<int>(whole);
    return UnitAt(PixelAt(logical));
  }
  // A device pixel of the client area as the logical point that hit testing uses.
  TDevicePoint UnitPointAt(TDevicePoint pixel) const { return {UnitAt(pixel.X), UnitAt(pixel.Y)}; }

 private:
  double scale_;
};

}  // namespace platform
