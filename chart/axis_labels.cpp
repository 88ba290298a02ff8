#include "chart/axis_labels.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "chart/round_number.h"

namespace qta {
namespace {

// At most this many labels on one axis, whatever the chart's size.
constexpr double kMaxLabels = 1000;

int DecimalsOf(std::string_view pattern) {
  const std::size_t point = pattern.find('.');
  if (point == std::string_view::npos) return 0;
  return static_cast<int>(std::count(pattern.begin() + point + 1, pattern.end(), '#'));
}

// The magnitude's decimal digits rounded half away from zero to `decimals` places, split at the
// separator, from the value's 15 significant digits (the digits a reader sees, so 2.675 rounds
// up as written although its binary value lies just below).
struct Rounded {
  std::string whole;     // without leading zeros
  std::string fraction;  // without trailing zeros
};

Rounded RoundDecimal(double magnitude, int decimals) {
  char buffer[32];
  const char* end =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 14)
          .ptr;
  std::string digits;
  const char* p = buffer;
  for (; *p != 'e'; ++p) {
    if (*p != '.') digits += *p;
  }
  int exponent = 0;
  std::from_chars(p + (p[1] == '+' ? 2 : 1), end, exponent);
  int point = exponent + 1;  // digits before the separator

  const int keep = point + decimals;
  if (keep < 0) return {};
  if (keep < static_cast<int>(digits.size())) {
    const bool up = digits[keep] >= '5';
    digits.resize(keep);
    if (up) {
      int i = keep - 1;
      for (; i >= 0 && digits[i] == '9'; --i) digits[i] = '0';
      if (i >= 0) {
        ++digits[i];
      } else {
        digits.insert(digits.begin(), '1');
        ++point;
      }
    }
  }
  // Place the separator `point` digits in, padding with zeros on either side.
  if (point > static_cast<int>(digits.size())) digits.append(point - digits.size(), '0');
  if (point < 0) {
    digits.insert(0, static_cast<std::size_t>(-point), '0');
    point = 0;
  }
  Rounded r{digits.substr(0, point), digits.substr(point)};
  r.whole.erase(0, std::min(r.whole.find_first_not_of('0'), r.whole.size()));
  r.fraction.erase(std::min(r.fraction.find_last_not_of('0') + 1, r.fraction.size()));
  return r;
}

}  // namespace

std::string LabelText(double value, std::string_view pattern) {
  if (!std::isfinite(value)) return {};
  const Rounded r = RoundDecimal(std::fabs(value), DecimalsOf(pattern));
  if (r.whole.empty() && r.fraction.empty()) return {};
  std::string text = value < 0 ? "-" : "";
  text += r.whole;
  if (!r.fraction.empty()) text += "." + r.fraction;
  return text;
}

int EstimatedLabelWidth(std::string_view text) {
  return static_cast<int>(text.size()) * kLabelCharWidth;
}

namespace {

// The multiples of `step` within [minimum, maximum], as whole counts of steps.
struct Multiples {
  double first;  // the least
  double last;   // the greatest
  double Count() const { return last - first + 1; }
};

Multiples MultiplesIn(const Axis& axis, double step) {
  const ValueRange view = axis.View();
  return {std::ceil(view.minimum / step), std::floor(view.maximum / step)};
}

int ExtentOf(const Axis& axis, const Multiples& m, double step, AxisSide side) {
  if (side == AxisSide::Left) return kLabelLineHeight;
  // Label widths grow with the magnitude, so the widest stands at one of the two ends.
  return std::max(EstimatedLabelWidth(LabelText(m.first * step, axis.Pattern())),
                  EstimatedLabelWidth(LabelText(m.last * step, axis.Pattern())));
}

bool IsMultipleOf(double value, double step) {
  const double ratio = value / step;
  return std::fabs(ratio - std::round(ratio)) <= ratio * kRoundNumberTolerance;
}

// The step that follows `step` once labels at it crowd: the least, above it, of the axis's own
// step times a round number (30: 60, 150, 300, 600, ...) and the round numbers that the own step
// divides (5: 10, 20, 50, ...), so that thinned labels read as a person would write an axis.
double NextThinnedStep(double own, double step) {
  const double by_round_factor = own * RoundNumberAbove(step / own);
  for (double round = RoundNumberAbove(step); round < by_round_factor;
       round = RoundNumberAbove(round)) {
    if (IsMultipleOf(round, own)) return round;
  }
  return by_round_factor;
}

// The step the labels start from: the axis's own step at home; on a view narrower than the
// axis's range, the own step narrowed in proportion to the greatest round number below it, not
// below the pattern's resolution, so that a zoomed axis keeps about as many labels as at home.
double StartStep(const Axis& axis) {
  const double own = axis.Increment();
  const double share = axis.View().Width() / axis.Range().Width();
  if (!(share < 1)) return own;
  return std::max(RoundNumberAtOrBelow(own * share), axis.Resolution());
}

}  // namespace

double LabelStep(const Axis& axis, const PixelMap& map, AxisSide side) {
  const double own = axis.Increment();
  const ValueRange view = axis.View();
  if (!(own > 0) || !std::isfinite(own) || !std::isfinite(view.minimum) ||
      !std::isfinite(view.maximum)) {
    return 0;
  }
  const double start = StartStep(axis);
  const double pixels_per_unit = std::fabs(map.Scale());
  auto fits = [&](double step) {
    const Multiples m = MultiplesIn(axis, step);
    if (m.Count() <= 1) return true;
    const double spacing = pixels_per_unit * step;
    const double needed = ExtentOf(axis, m, step, side) * (100.0 + kLabelSeparationPercent) / 100.0;
    return spacing >= needed && m.Count() <= kMaxLabels;
  };
  for (double step = start; std::isfinite(step); step = NextThinnedStep(start, step)) {
    if (fits(step)) return step;
  }
  return 0;
}

std::vector<AxisLabel> AxisLabels(const Axis& axis, const PixelMap& map, AxisSide side) {
  std::vector<AxisLabel> labels;
  const double step = LabelStep(axis, map, side);
  if (step == 0) return labels;
  const Multiples m = MultiplesIn(axis, step);
  const int end_a = map(axis.View().minimum);
  const int end_b = map(axis.View().maximum);
  // Counted with an integer: far from 0 a count of steps may not change when decremented.
  const int count = static_cast<int>(std::max(m.Count(), 0.0));
  for (int i = 0; i < count; ++i) {
    const double value = (m.last - i) * step;
    const int pixel = map(value);
    if (side == AxisSide::Left && (pixel == end_a || pixel == end_b)) continue;
    labels.push_back({value, pixel, LabelText(value, axis.Pattern())});
  }
  return labels;
}

}  // namespace qta
