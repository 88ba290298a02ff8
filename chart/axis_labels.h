#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "chart/axis.h"
#include "chart/pixel_map.h"

namespace qta {

// The text of a value under a label pattern of '#' digits with an optional '.' ("####",
// "##.##"): rounded half away from zero to the pattern's decimals, trailing zeros and a bare
// separator left off, no leading zero, no digit grouping. A value that rounds to 0 gives "".
std::string LabelText(double value, std::string_view pattern);

// Fixed text extents that the layout reserves for axis texts. The renderer draws the texts with
// the real fonts inside the places laid out with these, so drawing never moves the plot.
inline constexpr int kLabelCharWidth = 7;          // bold 12-pixel digits
inline constexpr int kLabelLineHeight = 14;        // 12-pixel characters
inline constexpr int kBottomTitleLineHeight = 19;  // 16-pixel characters
inline constexpr int kLeftTitleLineHeight = 17;    // 14-pixel characters
int EstimatedLabelWidth(std::string_view text);

// Labels keep at least half their own extent free between them (label separation 50).
inline constexpr int kLabelSeparationPercent = 50;

enum class AxisSide { Bottom, Left };

struct AxisLabel {
  double value;
  int pixel;  // where the label, its tick and its grid line stand
  std::string text;
  friend bool operator==(const AxisLabel&, const AxisLabel&) = default;
};

// The step between labels on the axis's view: the axis's label step where labels at it stand no
// closer than their extent plus the separation (width on the bottom axis, line height on the left
// axis); else the least step that gives them that room among the step's multiples that read as
// round numbers: the step times 2, 5, 10, 20, 50, ... and the numbers 1, 2 or 5 times a power of
// ten that are multiples of the step. On a view narrower than the axis's range the label step is
// first narrowed in proportion, to a round number (500 for 1000 on half the range), down to the
// resolution of the pattern. 0 when the axis has no usable step or view.
double LabelStep(const Axis& axis, const PixelMap& map, AxisSide side);

// The labels of an axis, from the greatest multiple of the step within the view downwards.
// The left axis leaves out a label whose pixel falls on either end of the view.
std::vector<AxisLabel> AxisLabels(const Axis& axis, const PixelMap& map, AxisSide side);

}  // namespace qta
