#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "chart/view_range.h"

namespace qta {

// The error of an axis that refuses a range: a minimum above its maximum or a maximum below
// its minimum. It travels to the command that set the range.
class AxisRangeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One axis of a chart with a fixed range: it changes only when a command sets it. Apart from it
// the axis has a view, the part of the range the chart shows: at home the whole range, else what
// the operator zoomed or moved to. Drawing, labels and the hit test take the view; the range is
// where home is.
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
  // an equal value is accepted. A refused value leaves the range as it was. A range set brings
  // the view home.
  void SetMinimum(double value);
  // Throws AxisRangeError "Axis Maximum Value must be >= Minimum" for a value below the minimum.
  void SetMaximum(double value);

  ValueRange Range() const { return {minimum_, maximum_}; }
  ValueRange View() const { return view_ ? *view_ : Range(); }
  bool AtHome() const { return !view_.has_value(); }
  // The view's width as a share of the range's: 1 at home, less zoomed in.
  double ViewShare() const;
  // One unit of the label pattern's last digit, the resolution the values are written in (1 for
  // "####", 0.01 for "##.##").
  double Resolution() const;
  // The narrowest view: kLeastViewResolutions units of the resolution, so that a view at its
  // deepest still holds two labels, even where those at its ends are left out.
  double LeastViewWidth() const;
  static constexpr double kLeastViewResolutions = 3;

  // The view goes to `range`, remembering the view it leaves. The range of the axis itself is
  // home; an unchanged view or a range that is no range (not finite, of no width) changes nothing.
  void ZoomTo(ValueRange range);
  // The view widens to `range`; where that is as wide as the view last zoomed in from, it goes
  // back to that view exactly, and where it is as wide as the axis's range, home.
  void ZoomOut(ValueRange range);
  // The view moves to `range`, remembering nothing.
  void MoveView(ValueRange range);
  // The view goes to `range` and starts afresh there: the views zoomed in from are forgotten, so
  // that a zoom out widens this view rather than going back to one before it.
  void FitTo(ValueRange range);
  // The view goes home and forgets the views zoomed in from.
  void Home();

  std::string title;

 private:
  // Takes `range` as the view; the axis's range itself as home, forgetting the views before.
  void Show(ValueRange range);

  double minimum_;
  double maximum_;
  double increment_;
  std::string pattern_;
  std::optional<ValueRange> view_;  // none at home
  // The views zoomed in from, the latest last; none for home. The oldest go beyond a few hundred.
  std::vector<std::optional<ValueRange>> earlier_;
};

}  // namespace qta
