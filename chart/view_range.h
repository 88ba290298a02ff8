#pragma once

namespace qta {

// A stretch of an axis's values, from its minimum to its maximum.
struct ValueRange {
  double minimum = 0;
  double maximum = 0;
  double Width() const { return maximum - minimum; }
  friend bool operator==(const ValueRange&, const ValueRange&) = default;
};

// The share of a view's width kept beyond the data: a pan stops this far past the data's ends,
// and a fit leaves this share of the points' spread above and below them.
inline constexpr double kViewMarginShare = 0.05;

// The arithmetic of an axis's view, apart from any chart: values in, a range out.

// `view` zoomed by `factor` about the value `centre`: each end's distance from the centre times
// the factor (below 1 zooms in, above 1 out), so that the centre stays where it was on the plot.
// A zoom in stops at the width `least` and never widens a view already narrower.
ValueRange ZoomedAbout(ValueRange view, double centre, double factor, double least);

// The range between two values in either order, widened about its middle to the width `least`
// where it is narrower.
ValueRange RangeBetween(double a, double b, double least);

// `view` moved by `delta` with its width, but no further past an end of `extent` than it already
// reaches: a view that reaches past both ends does not move.
ValueRange Moved(ValueRange view, double delta, ValueRange extent);

// `view` moved, with its width, as far inside `bounds` as it fits: one wider than the bounds is
// centred on them.
ValueRange KeptWithin(ValueRange view, ValueRange bounds);

// A range showing the values from `low` to `high`: kViewMarginShare of their spread beyond each,
// or `flat_margin` beyond the value where they are equal, its ends widened to multiples of the
// round number nearest above a fifth of its width, at least `least` wide.
ValueRange FittedRange(double low, double high, double flat_margin, double least);

}  // namespace qta
