#pragma once

#include <stdexcept>
#include <string>

namespace qta {

// The error of an axis that refuses a range: a minimum above its maximum or a maximum below
// its minimum. It travels to the command that set the range.
class AxisRangeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One axis of a chart with a fixed range: it changes only when a command sets it.
class Axis {
 public:
  Axis(double minimum, double maximum, double increment, std::string pattern, std::string title)
      : title(std::move(title)),
        minimum_(minimum),
        maximum_(maximum),
        increment_(increment),
        pattern_(std::move(pattern)) {}

  double Minimum() const { return minimum_; }
  double Maximum() const { return maximum_; }
  double Increment() const { return increment_; }
  // The label pattern: "####" or "##.##".
  const std::string& Pattern() const { return pattern_; }

  // Throws AxisRangeError "Axis Minimum Value must be <= Maximum" for a value above the maximum;
  // an equal value is accepted. A refused value leaves the range as it was.
  void SetMinimum(double value);
  // Throws AxisRangeError "Axis Maximum Value must be >= Minimum" for a value below the minimum.
  void SetMaximum(double value);

  std::string title;

 private:
  double minimum_;
  double maximum_;
  double increment_;
  std::string pattern_;
};

}  // namespace qta
