#pragma once

#include <cmath>
#include <cstdint>

namespace qta {

// Pixels further than this from an axis's minimum are pinned here, so that a value far outside
// the range still gives a whole pixel and the hit test's cross products fit in 64 bits.
inline constexpr std::int64_t kPixelLimit = std::int64_t{1} << 29;

// The linear map of an axis range onto whole pixels: the minimum onto `pixel_at_minimum`, the
// maximum onto `pixel_at_maximum` (either may be the greater one; y pixels grow downwards).
// Drawing, label placement and the hit test all map through this one type, so they agree to the
// pixel.
class PixelMap {
 public:
  PixelMap() = default;
  PixelMap(double minimum, double maximum, int pixel_at_minimum, int pixel_at_maximum)
      : minimum_(minimum), origin_(pixel_at_minimum) {
    const double span = maximum - minimum;
    // A range of no width (or one too wide to measure) maps every value onto the minimum's pixel.
    if (span > 0 && std::isfinite(span)) scale_ = (pixel_at_maximum - pixel_at_minimum) / span;
  }

  // The whole pixel of a value, rounded half away from zero. A value that gives no number
  // (NaN, or infinity on a range of no width) lands far off the plot.
  int operator()(double value) const {
    const double offset = (value - minimum_) * scale_;
    if (std::isnan(offset)) return Pin(-kPixelLimit);
    if (offset >= static_cast<double>(kPixelLimit)) return Pin(kPixelLimit);
    if (offset <= -static_cast<double>(kPixelLimit)) return Pin(-kPixelLimit);
    const auto whole = static_cast<std::int64_t>(offset >= 0 ? offset + 0.5 : offset - 0.5);
    return Pin(whole);
  }

  // Pixels per unit of value; negative on a vertical axis, 0 for a range of no width.
  double Scale() const { return scale_; }

  // The value at a pixel, the inverse of the map before rounding; the minimum on a range of no
  // width.
  double ValueAt(double pixel) const {
    if (scale_ == 0) return minimum_;
    return minimum_ + (pixel - static_cast<double>(origin_)) / scale_;
  }

 private:
  int Pin(std::int64_t offset) const { return static_cast<int>(origin_ + offset); }

  double minimum_ = 0;
  double scale_ = 0;
  std::int64_t origin_ = 0;
};

}  // namespace qta
