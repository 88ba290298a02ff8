#include "chart/view_range.h"

#include <algorithm>
#include <cmath>

#include "chart/round_number.h"

namespace qta {
namespace {

// A fit's ends stand on multiples of a step of about this share of its width.
constexpr double kFitSteps = 5;

// k times a round step, as the decimal a person would write: a step below 1 divides by its
// power of ten, which gives the double nearest k hundredths rather than k times 0.01.
double MultipleOf(double k, double step) {
  if (step >= 1) return k * step;
  const double tenths = std::pow(10.0, std::ceil(-std::log10(step) - kRoundNumberTolerance));
  return k * std::round(step * tenths) / tenths;
}

}  // namespace

ValueRange ZoomedAbout(ValueRange view, double centre, double factor, double least) {
  const double width = view.Width();
  if (!(width > 0) || !(factor > 0)) return view;
  double ratio = factor;
  if (factor < 1) ratio = std::min(1.0, std::max(factor, least / width));
  if (ratio == 1) return view;
  return {centre - (centre - view.minimum) * ratio, centre + (view.maximum - centre) * ratio};
}

ValueRange RangeBetween(double a, double b, double least) {
  ValueRange range{std::min(a, b), std::max(a, b)};
  if (range.Width() < least) {
    const double middle = range.minimum + range.Width() / 2;
    range = {middle - least / 2, middle + least / 2};
  }
  return range;
}

ValueRange Moved(ValueRange view, double delta, ValueRange extent) {
  if (delta > 0) delta = std::min(delta, std::max(0.0, extent.maximum - view.maximum));
  if (delta < 0) delta = std::max(delta, std::min(0.0, extent.minimum - view.minimum));
  if (delta == 0) return view;
  return {view.minimum + delta, view.maximum + delta};
}

ValueRange KeptWithin(ValueRange view, ValueRange bounds) {
  const double width = view.Width();
  if (width >= bounds.Width()) {
    const double middle = bounds.minimum + bounds.Width() / 2;
    return {middle - width / 2, middle + width / 2};
  }
  if (view.minimum < bounds.minimum) return {bounds.minimum, bounds.minimum + width};
  if (view.maximum > bounds.maximum) return {bounds.maximum - width, bounds.maximum};
  return view;
}

ValueRange FittedRange(double low, double high, double flat_margin, double least) {
  const double spread = high - low;
  const double margin = spread > 0 ? spread * kViewMarginShare : flat_margin;
  const double width = std::max(spread + 2 * margin, least);
  if (!(width > 0) || !std::isfinite(width)) return {low, high};
  const double step = RoundNumberAtOrAbove(width / kFitSteps);
  const double middle = low + spread / 2;
  const double from = std::min(low - margin, middle - width / 2);
  const double to = std::max(high + margin, middle + width / 2);
  return {MultipleOf(std::floor(from / step), step), MultipleOf(std::ceil(to / step), step)};
}

}  // namespace qta
