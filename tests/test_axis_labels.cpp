/*
 * Checks LabelText against the "####" and "##.##" patterns, and checks AxisLabels. For AxisLabels
 * it checks which multiples of the step get labels, in what order, at which pixel and with what
 * text. It also checks that neighbouring labels never crowd, whatever the axis length, and that
 * extreme ranges still end with few labels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "chart/axis_labels.h"

namespace qta {
namespace {

TEST(LabelText, FollowsThePatterns) {
  struct Row {
    double value;
    const char* pattern;
    const char* text;
  };
  // Values that round to zero, NaN and infinity all give empty text.
  const Row rows[] = {
      {2000, "####", "2000"},
      {30, "####", "30"},
      {1234.6, "####", "1235"},
      {1234.5, "####", "1235"},      // half away from zero
      {-1234.5, "####", "-1235"},    // likewise below zero
      {1234567, "####", "1234567"},  // no digit grouping, more digits than '#'
      {0, "####", ""},
      {0.4, "####", ""},  // rounds to 0
      {25, "##.##", "25"},
      {2.5, "##.##", "2.5"},
      {0.5, "##.##", ".5"},  // no leading zero
      {-0.5, "##.##", "-.5"},
      {0, "##.##", ""},
      {0.004, "##.##", ""},
      {2.675, "##.##", "2.68"},  // rounded as written, though stored just below
      {0.125, "##.##", ".13"},
      {9.999, "##.##", "10"},  // the carry leaves no decimals
      {99.995, "##.##", "100"},
      {1e20, "####", "100000000000000000000"},
      {std::numeric_limits<double>::quiet_NaN(), "####", ""},
      {std::numeric_limits<double>::infinity(), "##.##", ""},
  };
  // On a mismatch, the value and pattern are printed so the failing row can be found.
  for (const Row& row : rows) {
    EXPECT_EQ(LabelText(row.value, row.pattern), row.text) << row.value << " " << row.pattern;
  }
}

// One labelling case: the axis range, step and pattern, which side it stands on, and the pixels
// the map gives its two ends.
struct LabelCase {
  const char* name;
  double minimum, maximum, step;
  const char* pattern;
  AxisSide side;
  int pixel_at_minimum, pixel_at_maximum;
  std::vector<double> values;  // in the order the labels come
  std::vector<std::string> texts;
};

TEST(AxisLabels, StandAtMultiplesOfTheStepCountedDown) {
  // Labels come from the highest multiple downward. For example, 2150 to 7850 with step 1000
  // labels only 7000 to 3000, the multiples inside the range. The value 0 carries empty text, as
  // LabelText gives it. The step grows past the axis's own step where labels would crowd, as in
  // the 0 to 1200 case: a step of 150 over 568 pixels. A zero step or a range holding no multiple
  // gives no labels.
  const LabelCase cases[] = {
      {"sweep axis keeps both ends",
       2000,
       8000,
       1000,
       "####",
       AxisSide::Bottom,
       43,
       643,
       {8000, 7000, 6000, 5000, 4000, 3000, 2000},
       {"8000", "7000", "6000", "5000", "4000", "3000", "2000"}},
      {"vertical axis leaves both ends out",
       0,
       25,
       5,
       "##.##",
       AxisSide::Left,
       340,
       22,
       {20, 15, 10, 5},
       {"20", "15", "10", "5"}},
      {"range between multiples",
       2150,
       7850,
       1000,
       "####",
       AxisSide::Bottom,
       0,
       600,
       {7000, 6000, 5000, 4000, 3000},
       {"7000", "6000", "5000", "4000", "3000"}},
      {"step 30 crowds: 60 would too, 150 does not",
       0,
       1200,
       30,
       "####",
       AxisSide::Bottom,
       43,
       611,
       {1200, 1050, 900, 750, 600, 450, 300, 150, 0},
       {"1200", "1050", "900", "750", "600", "450", "300", "150", ""}},
      {"30-minute stage at 300 pixels: a step of 600, the end labelled",
       0,
       1800,
       30,
       "####",
       AxisSide::Bottom,
       40,
       285,
       {1800, 1200, 600, 0},
       {"1800", "1200", "600", ""}},
      {"1000-minute stage: a step of 6000, not 7680",
       0,
       60000,
       30,
       "####",
       AxisSide::Bottom,
       43,
       611,
       {60000, 54000, 48000, 42000, 36000, 30000, 24000, 18000, 12000, 6000, 0},
       {"60000", "54000", "48000", "42000", "36000", "30000", "24000", "18000", "12000", "6000",
        ""}},
      {"narrow sweep: every second thousand",
       2000,
       8000,
       1000,
       "####",
       AxisSide::Bottom,
       0,
       150,
       {8000, 6000, 4000, 2000},
       {"8000", "6000", "4000", "2000"}},
      {"step 30 with room for every label",
       0,
       90,
       30,
       "####",
       AxisSide::Bottom,
       0,
       600,
       {90, 60, 30, 0},
       {"90", "60", "30", ""}},
      {"short vertical axis: 10 crowds, the round 20 does not",
       0,
       25,
       5,
       "##.##",
       AxisSide::Left,
       40,
       0,
       {20},
       {"20"}},
      {"half steps on the vertical axis",
       0,
       2,
       0.5,
       "##.##",
       AxisSide::Left,
       400,
       0,
       {1.5, 1, 0.5},
       {"1.5", "1", ".5"}},
      {"range of no width on a multiple",
       3000,
       3000,
       1000,
       "####",
       AxisSide::Bottom,
       0,
       600,
       {3000},
       {"3000"}},
      {"no multiple within the range", 2100, 2900, 1000, "####", AxisSide::Bottom, 0, 600, {}, {}},
      {"no usable step", 0, 25, 0, "##.##", AxisSide::Left, 340, 22, {}, {}},
  };
  for (const LabelCase& c : cases) {
    // The axis title is empty, since labelling uses only the range, step and pattern.
    const Axis axis(c.minimum, c.maximum, c.step, c.pattern, "");
    // The vertical cases map the minimum to the larger pixel, such as 340 down to 22, because
    // screen rows grow downward.
    const PixelMap map(c.minimum, c.maximum, c.pixel_at_minimum, c.pixel_at_maximum);
    std::vector<double> values;
    std::vector<std::string> texts;
    for (const AxisLabel& label : AxisLabels(axis, map, c.side)) {
      values.push_back(label.value);
      texts.push_back(label.text);
      // Each label's pixel must equal the map's own value for that label's value, not an
      // approximation.
      EXPECT_EQ(label.pixel, map(label.value)) << c.name;
    }
    EXPECT_EQ(values, c.values) << c.name;
    EXPECT_EQ(texts, c.texts) << c.name;
  }
}

TEST(AxisLabels, NeverStandCloserThanTheirExtentAndSeparation) {
  // Whatever the axis's length, neighbouring labels stand 1.5 times their width apart (the
  // vertical axis: their line height), give or take the rounding of their pixels.
  const Axis time_axis(0, 1500, 30, "####", "");
  const Axis g_axis(0, 25, 0.25, "##.##", "");
  // Lengths 0 and 1 are included, so that degenerate axes yield at most labels that still keep the
  // spacing.
  for (int length : {0, 1, 37, 55, 120, 333, 570, 1000, 4000}) {
    const std::vector<AxisLabel> bottom =
        AxisLabels(time_axis, PixelMap(0, 1500, 10, 10 + length), AxisSide::Bottom);
    for (std::size_t i = 1; i < bottom.size(); ++i) {
      // The spacing rule uses the wider of the two neighbours, so the check takes the larger
      // estimate.
      const int widest =
          std::max(EstimatedLabelWidth(bottom[i - 1].text), EstimatedLabelWidth(bottom[i].text));
      // Give a pixel for the rounding of both ends.
      EXPECT_GE(bottom[i - 1].pixel - bottom[i].pixel, 1.5 * widest - 1) << "length " << length;
    }
    const std::vector<AxisLabel> left =
        AxisLabels(g_axis, PixelMap(0, 25, 10 + length, 10), AxisSide::Left);
    for (std::size_t i = 1; i < left.size(); ++i) {
      // The left map puts 0 at 10+length and 25 at 10, so falling values give rising pixels, and
      // the later label minus the earlier one is positive.
      EXPECT_GE(left[i].pixel - left[i - 1].pixel, 1.5 * kLabelLineHeight - 1)
          << "length " << length;
    }
  }
}

TEST(AxisLabels, FarFromZeroStayFewAndFinite) {
  // Counting steps of 1 near 1e20 cannot step at all; such axes still end with few labels.
  const Axis far(1e20, 1e20, 1, "####", "");
  // In double arithmetic, 1e20 plus 1 gives 1e20 back, so counting in steps cannot advance. At
  // most one label is allowed here.
  EXPECT_LE(AxisLabels(far, PixelMap(1e20, 1e20, 0, 600), AxisSide::Bottom).size(), 1u);
  const Axis wide(-1e300, 1e300, 30, "####", "");
  // A range spanning 2e300 must still give a bounded count, checked against 1000.
  EXPECT_LE(AxisLabels(wide, PixelMap(-1e300, 1e300, 0, 600), AxisSide::Bottom).size(), 1000u);
}

}  // namespace
}  // namespace qta
