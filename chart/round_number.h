#pragma once

namespace qta {

// Round numbers are 1, 2 and 5 times a power of ten: the steps a person writes an axis in.
// Numbers closer to one than this share of its size count as equal to it.
inline constexpr double kRoundNumberTolerance = 1e-9;

// The least round number above `value` (> 0); infinity above the greatest finite one.
double RoundNumberAbove(double value);

// The least round number at or above `value` (> 0).
double RoundNumberAtOrAbove(double value);

// The greatest round number at or below `value` (> 0).
double RoundNumberAtOrBelow(double value);

}  // namespace qta
