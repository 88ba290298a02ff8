/*
 * Tests for the chart geometry: where the plot sits inside the chart, how axis values become whole
 * pixels, how the kept layout follows changes, and which point or segment of a curve lies under
 * the mouse. SweepChart and UnitChart each build a Chart whose series list points at Series
 * members of the same object, so each test makes a fresh one instead of copying. Layouts from
 * LayOut feed HitTest and CursorUnderMouse, and a randomized test checks HitTest against
 * test::LinearHitTest over many curves and views.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "chart/chart_geometry.h"
#include "chart/text_fit.h"
#include "support/hit_test_rule.h"

namespace qta {
namespace {

// Used as inputs to check that values off any range are pinned to a pixel rather than cast out of
// range.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A sweep chart as the viewer sets it up: 2000 to 8000 r/min, 0 to 25 G.
struct SweepChart {
  // The series list holds the address of this object's own curve, so a copied SweepChart would
  // still point at the original's curve.
  explicit SweepChart(int width = 640, int height = 400) {
    chart.width = width;
    chart.height = height;
    chart.series = {&curve};
  }
  // Axis minimum and maximum are the values the tests map: 2000 to 8000 across and 0 to 25 up.
  Chart chart{"Chart_Scan", Axis(2000, 8000, 1000, "####", "r/Minute"),
              Axis(0, 25, 5, "##.##", "G")};
  Series curve{"Series1", SeriesKind::Line, clBlack};
};

// The margins are rounded percentages of the size: 5 % of 333 is 16.65, expected as 17, and 4 % of
// 1001 is 40.04, expected as 40.
TEST(ChartGeometry, PlotLeavesTheMarginsAndTheRoomOfAxisTexts) {
  struct Row {
    int width, height;
    PixelRect plot;
  };
  // Top: 5 % and the frame. Right: 4 %, one pixel and the frame. Bottom: 3 % (margin 0 plus the
  // axis offset) and the title, labels, ticks and frame. Left: 1 % (margin 2 less the axis
  // offset), the vertical title, the widest label "20" and the frame.
  const Row rows[] = {
      {640, 400, {6 + 37, 20 + 2, 640 - 26 - 3, 400 - 12 - 47}},
      {800, 500, {8 + 37, 25 + 2, 800 - 32 - 3, 500 - 15 - 47}},
      {1001, 333, {10 + 37, 17 + 2, 1001 - 40 - 3, 333 - 10 - 47}},
  };
  for (const Row& row : rows) {
    // A new chart per row, so no layout from an earlier size is kept.
    SweepChart s(row.width, row.height);
    EXPECT_EQ(PlotArea(s.chart), row.plot) << row.width << "x" << row.height;
  }
}

// Sizes too small for the margins and texts still give a plot with right not left of left and
// bottom not above top, and the axis minima land on its left and bottom edges.
TEST(ChartGeometry, TinyOrNegativeSizesStillGiveAPlot) {
  for (int side : {-5, 0, 1, 10, 60}) {
    SweepChart s(side, side);
    const PixelRect plot = PlotArea(s.chart);
    EXPECT_GE(plot.right, plot.left) << side;
    EXPECT_GE(plot.bottom, plot.top) << side;
    EXPECT_EQ(XPixel(s.chart, 2000), plot.left) << side;
    EXPECT_EQ(YPixel(s.chart, 0), plot.bottom) << side;
  }
}

TEST(ChartGeometry, AxisTextsLieBetweenPlotAndChartEdge) {
  SweepChart s;
  const ChartLayout layout = LayOut(s.chart);
  // Going down from the plot: frame, tick, labels, then the title, whose bottom stays one pixel
  // above the 3 % margin (400 - 12 - 1 = 387).
  EXPECT_GT(layout.tick_top, layout.plot.bottom + kFrameWidth);
  EXPECT_GE(layout.bottom_label_top, layout.tick_top + kTickLength);
  EXPECT_GE(layout.bottom_title.top, layout.bottom_label_top + kLabelLineHeight);
  EXPECT_EQ(layout.bottom_title.bottom, 400 - 12 - 1);
  EXPECT_LT(layout.left_label_right, layout.plot.left - kFrameWidth);
  EXPECT_LT(layout.left_title.right, layout.left_label_right - EstimatedLabelWidth("20"));
  // The vertical title starts at the 1 % left margin, 6 pixels at width 640.
  EXPECT_EQ(layout.left_title.left, 6);
}

// Worked values: 568 / 6000 is about 0.0947 pixel per r/min, so 1999 lies 0.09 pixel left and
// rounds to 43, 1990 lies 0.95 left and rounds to 42, and 8100 lies 9.47 right and rounds to 620.
// On y, 12.6 G is 160.8 pixels up, rounded to 161, giving 341 - 161 = 180.
TEST(ChartGeometry, MapsValuesToWholePixels) {
  // At 640 x 400 the plot runs from (43, 22) to (611, 341): 568 pixels for 6000 r/min and
  // 319 pixels for 25 G. Values far off the range are pinned, never cast out of range.
  SweepChart s;
  // The pinned pixels lie this far from the plot's minimum edge; NaN is expected on the low side,
  // like minus infinity.
  const int far = static_cast<int>(kPixelLimit);
  struct Row {
    double value;
    int pixel;
  };
  const Row x_rows[] = {
      {2000, 43},  {8000, 611},       {5000, 327},        {1999, 43},       {1990, 42},
      {8100, 620}, {1e300, 43 + far}, {-1e300, 43 - far}, {kInf, 43 + far}, {kNaN, 43 - far},
  };
  for (const Row& row : x_rows) EXPECT_EQ(XPixel(s.chart, row.value), row.pixel) << row.value;
  const Row y_rows[] = {
      {0, 341}, {25, 22}, {12.6, 180}, {-1, 354}, {1e300, 341 - far}, {-kInf, 341 + far},
  };
  for (const Row& row : y_rows) EXPECT_EQ(YPixel(s.chart, row.value), row.pixel) << row.value;
}

// Two layouts count as the same when their plot, labels and titles match and both maps give the
// same pixel for one sample value on each axis.
bool SameLayout(const ChartLayout& a, const ChartLayout& b) {
  return a.plot == b.plot && a.bottom_labels == b.bottom_labels && a.left_labels == b.left_labels &&
         a.bottom_title == b.bottom_title && a.left_title == b.left_title &&
         a.x_map(4321) == b.x_map(4321) && a.y_map(12.3) == b.y_map(12.3);
}

// The layout kept in the chart follows every change of size or axis, as one laid out afresh.
TEST(ChartGeometry, KeptLayoutFollowsSizeAndAxes) {
  struct Row {
    const char* change;
    void (*apply)(Chart&);
  };
  // Each change moves the layout, and each is applied to a chart already laid out and to a fresh
  // one.
  const Row rows[] = {
      {"width", [](Chart& c) { c.width = 300; }},
      {"height", [](Chart& c) { c.height = 120; }},
      {"bottom minimum", [](Chart& c) { c.bottom.SetMinimum(3000); }},
      {"bottom maximum", [](Chart& c) { c.bottom.SetMaximum(60000); }},
      {"left maximum", [](Chart& c) { c.left.SetMaximum(2500); }},
      {"left minimum", [](Chart& c) { c.left.SetMinimum(-1000); }},
  };
  for (const Row& row : rows) {
    SweepChart kept;
    // A reference into the chart's kept layout, held across the change to prove it is renewed in
    // place.
    const ChartLayout& layout = LayOut(kept.chart);
    // A copy, so the values from before the change survive the renewal.
    const ChartLayout before = layout;
    row.apply(kept.chart);
    SweepChart fresh;
    row.apply(fresh.chart);
    EXPECT_TRUE(SameLayout(LayOut(kept.chart), LayOut(fresh.chart))) << row.change;
    EXPECT_FALSE(SameLayout(LayOut(kept.chart), before)) << row.change;
    EXPECT_EQ(&LayOut(kept.chart), &layout) << row.change;  // the same place, renewed
  }
}

// The start is centre minus half the length, moved so the run fits from low to high: 100 - 29 / 2
// = 86, and at centre 290 the end is kept on 299 by starting at 299 - 29 + 1 = 271.
TEST(CentredStart, CentresAndMovesInwardAtTheEnds) {
  struct Row {
    const char* what;
    int centre, length, low, high, start;
  };
  const Row rows[] = {
      {"room on both sides", 100, 29, 0, 299, 86},
      {"even length: one more pixel right of the centre", 100, 28, 0, 299, 86},
      {"past the high end: moved in", 290, 29, 0, 299, 271},
      {"past the low end: moved in", 5, 29, 0, 299, 0},
      {"exactly as long as the room", 150, 300, 0, 299, 0},
      {"longer than the room: from the low end", 150, 320, 0, 299, 0},
      {"a room not starting at 0", 40, 20, 36, 284, 36},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(CentredStart(row.centre, row.length, row.low, row.high), row.start) << row.what;
  }
}

// Half-pixel results round away from the pixel of the value minimum: on the falling map, 1 gives
// 9.5 and becomes 9, while -1 gives 10.5 and becomes 11.
TEST(PixelMap, RoundsHalvesAwayFromTheMinimum) {
  const PixelMap rising(0, 4, 0, 2);  // half a pixel per unit
  const PixelMap falling(0, 4, 10, 8);
  EXPECT_EQ(rising(1), 1);
  EXPECT_EQ(rising(-1), -1);
  EXPECT_EQ(falling(1), 9);
  EXPECT_EQ(falling(-1), 11);
}

// With minimum equal to maximum every value, even far off, lands on the plot's left edge.
TEST(ChartGeometry, RangeOfNoWidthMapsOntoItsMinimumEdge) {
  SweepChart s;
  s.chart.bottom.SetMinimum(3000);
  s.chart.bottom.SetMaximum(3000);
  for (double x : {0.0, 3000.0, 1e9}) EXPECT_EQ(XPixel(s.chart, x), 43) << x;
}

// A chart whose plot has one pixel per unit on both axes at 640 x 400: no labels, so the plot
// runs from (29, 22) to (611, 341), and (x, y) lies at pixel (29 + x, 341 - y).
struct UnitChart {
  // The x range of 582 units spans the 582 pixels from 29 to 611 and the y range of 319 units the
  // 319 pixels from 22 to 341.
  UnitChart() {
    chart.width = 640;
    chart.height = 400;
    // The marker is listed before the curve; CursorUnderMouse relies on that order.
    chart.series = {&marker, &curve};
  }
  void Add(const std::vector<std::pair<double, double>>& points) {
    for (const auto& [x, y] : points) curve.Add(x, y, {}, clWindowText);
  }
  // The cast truncates, so fractional coordinates fall on the pixel below: x of 10.2 is tested at
  // pixel 39.
  int Hit(double x, double y) const {
    return HitTest(chart, LayOut(chart), curve, 29 + static_cast<int>(x),
                   341 - static_cast<int>(y));
  }
  Chart chart{"c", Axis(0, 582, 0, "####", ""), Axis(0, 319, 0, "##.##", "")};
  Series marker{"m", SeriesKind::ReadoutMarker, clYellow};
  Series curve{"s", SeriesKind::Line, clRed};
};

TEST(HitTest, UnitChartHasOnePixelPerUnit) {
  UnitChart u;
  EXPECT_EQ(PlotArea(u.chart), (PixelRect{29, 22, 611, 341}));
  EXPECT_EQ(XPixel(u.chart, 100), 129);
  EXPECT_EQ(YPixel(u.chart, 100), 241);
}

// A point hit gives the point's own index and a segment hit the index of the point that starts it;
// where a segment ends on a point, the point wins, as at (20, 10) giving 1 rather than 0.
TEST(HitTest, PointOrSegmentUnderTheMouse) {
  UnitChart u;
  //          0         1         2         3         4         5         6
  u.Add({{10, 10}, {20, 10}, {30, 20}, {40, 20}, {40, 30}, {50, 25}, {60, 25}});
  struct Row {
    const char* what;
    double x, y;
    int index;
  };
  const Row rows[] = {
      {"on a point", 30, 20, 2},
      {"on the first point", 10, 10, 0},
      {"on a point that ends the segment before it", 20, 10, 1},
      {"on a horizontal segment: its left end", 15, 10, 0},
      {"on a diagonal segment", 25, 15, 1},
      {"one pixel beside the diagonal", 25, 16, -1},
      {"on a vertical segment", 40, 25, 3},
      {"on the upper end of the vertical segment", 40, 30, 4},
      {"on a falling segment", 45, 27, 4},
      {"left of the first point", 9, 10, -1},
      {"right of the last point", 61, 25, -1},
      {"off the curve", 15, 40, -1},
  };
  for (const Row& row : rows) EXPECT_EQ(u.Hit(row.x, row.y), row.index) << row.what;
}

// Only points from the axis minimum up to the first point not below the maximum are tested, so the
// segment from -5 to 10 is skipped and the one from 570 to 590 kept.
TEST(HitTest, PointsTakenFromTheMinimumToTheFirstNotBelowTheMaximum) {
  struct Row {
    const char* what;
    std::vector<std::pair<double, double>> points;
    double x, y;
    int index;
  };
  const Row rows[] = {
      {"a point before the minimum", {{-20, 10}, {-5, 10}, {10, 10}, {20, 10}}, -5, 10, -1},
      {"the segment into the first point taken", {{-5, 10}, {10, 10}, {20, 10}}, 0, 10, -1},
      {"the first point taken", {{-5, 10}, {10, 10}, {20, 10}}, 10, 10, 1},
      {"after the first point taken", {{-5, 10}, {10, 10}, {20, 10}}, 15, 10, 1},
      {"no point reaches the minimum", {{-20, 10}, {-5, 10}}, -5, 10, -1},
      {"the point on the maximum", {{570, 10}, {582, 10}, {600, 10}}, 582, 10, 1},
      {"beyond the point on the maximum", {{570, 10}, {582, 10}, {600, 10}}, 590, 10, -1},
      {"the segment to the first point past the maximum",
       {{570, 10}, {590, 10}, {600, 10}},
       585,
       10,
       0},
      {"beyond the first point past the maximum", {{570, 10}, {590, 10}, {600, 10}}, 595, 10, -1},
      {"two points on one pixel: the first", {{10, 10}, {10.2, 10.2}, {30, 10}}, 10, 10, 0},
      {"beside two points on one pixel", {{10, 10}, {10.2, 10.2}, {30, 10}}, 10, 11, -1},
  };
  for (const Row& row : rows) {
    UnitChart u;
    u.Add(row.points);
    EXPECT_EQ(u.Hit(row.x, row.y), row.index) << row.what;
  }
}

TEST(HitTest, EqualXReportsThePointAddedFirst) {
  for (double first_y : {5.0, 15.0}) {
    UnitChart u;
    // The curve is kept ordered by x, so (20, 10) becomes index 0 and the two points at x 30 keep
    // their added order as 1 and 2.
    u.Add({{30, first_y}, {30, 20 - first_y}, {20, 10}});  // the last lands before both
    const int hit = u.Hit(30, 10);
    // The vertical segment from index 1 starts at the first point added, whose y must be first_y.
    ASSERT_EQ(hit, 1) << first_y;
    EXPECT_EQ(u.curve.Y(hit), first_y);
  }
}

TEST(HitTest, BisectionAnswersAsTheLinearRuleOnRandomCurvesAndViews) {
  // A fixed seed, so a failing round repeats exactly.
  std::mt19937 random(20240611);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int round = 0; round < 40; ++round) {
    SweepChart s(100 + static_cast<int>(unit(random) * 700),
                 80 + static_cast<int>(unit(random) * 500));
    const double minimum = 1000 + unit(random) * 3000;
    s.chart.bottom.SetMinimum(minimum);
    // Every fourth round gets a narrow bottom range of 10 to 60 units, so many points share one
    // pixel column.
    s.chart.bottom.SetMaximum(minimum + 10 + unit(random) * (round % 4 == 0 ? 50 : 6000));
    if (round % 3 == 1) {  // zoomed into a part of the range, on both axes
      const ValueRange range = s.chart.bottom.Range();
      const double from = range.minimum + unit(random) * range.Width() / 2;
      s.chart.bottom.ZoomTo({from, from + 1 + unit(random) * range.Width() / 4});
      s.chart.left.ZoomTo({2 + unit(random) * 5, 10 + unit(random) * 10});
    }

    // Steps of every size, with runs of equal x and crowds in one pixel column.
    std::vector<Series::NewPoint> points;
    double x = 800 + unit(random) * 2000;
    for (int i = 0; i < 400; ++i) {
      const double pick = unit(random);
      // One step in five adds nothing, giving runs of equal x; three in ten move under half a
      // unit.
      x += pick < 0.2 ? 0 : pick < 0.5 ? unit(random) * 0.5 : unit(random) * 60;
      points.push_back({x, -3 + unit(random) * 31});
    }
    s.curve.AddAll(points, clWindowText);

    const ChartLayout layout = LayOut(s.chart);
    std::vector<std::pair<int, int>> mice;
    for (int i = 0; i < 150; ++i) {
      // k stays below the last index, so k + 1 is always a valid point.
      const int k = static_cast<int>(unit(random) * (points.size() - 1));
      const int ax = layout.x_map(s.curve.X(k)), ay = layout.y_map(s.curve.Y(k));
      const int bx = layout.x_map(s.curve.X(k + 1)), by = layout.y_map(s.curve.Y(k + 1));
      mice.push_back({ax, ay});                            // on a point
      mice.push_back({(ax + bx) / 2, (ay + by) / 2});      // near or on a segment
      mice.push_back({(ax + bx) / 2 + 1, (ay + by) / 2});  // beside it
      mice.push_back({static_cast<int>(unit(random) * s.chart.width),
                      static_cast<int>(unit(random) * s.chart.height)});
    }
    for (const auto& [mx, my] : mice) {
      // ASSERT stops the test at the first disagreement instead of reporting every later mouse
      // position.
      ASSERT_EQ(HitTest(s.chart, layout, s.curve, mx, my),
                test::LinearHitTest(layout, s.chart, s.curve, mx, my))
          << "round " << round << " mouse " << mx << "," << my;
    }
  }
}

// The cursor shown is that of the first series in list order that has a cursor other than Default
// and is hit; otherwise Default.
TEST(CursorUnderMouse, FirstSeriesWithACursorAndAHit) {
  struct Row {
    Cursor marker, curve;
    bool on_curve;
    Cursor shown;
  };
  const Row rows[] = {
      {Cursor::Default, Cursor::Hand, true, Cursor::Hand},
      {Cursor::Default, Cursor::Hand, false, Cursor::Default},
      {Cursor::Default, Cursor::Arrow, true, Cursor::Arrow},
      {Cursor::Default, Cursor::Default, true, Cursor::Default},
      {Cursor::Arrow, Cursor::Hand, true, Cursor::Arrow},  // the marker comes first and is hit
  };
  for (const Row& row : rows) {
    UnitChart u;
    u.Add({{10, 10}, {20, 10}});
    // Marker points at x 15 and 20, so a mouse at x 15 hits the marker as well as the curve.
    u.marker.Add(15, 10);
    u.marker.Add(20, 10);
    u.marker.cursor = row.marker;
    u.curve.cursor = row.curve;
    // y = 50 lies off both the curve and the marker.
    const int y = row.on_curve ? 10 : 50;
    EXPECT_EQ(CursorUnderMouse(u.chart, LayOut(u.chart), 29 + 15, 341 - y), row.shown)
        << static_cast<int>(row.marker) << " " << static_cast<int>(row.curve) << " "
        << row.on_curve;
  }
}

}  // namespace
}  // namespace qta
