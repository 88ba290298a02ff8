// The view of a chart's axes: the arithmetic of zooming, moving and fitting a range, and what the
// operator's zooms, pans and fits do to a chart through its pixel maps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "chart/chart_geometry.h"
#include "chart/chart_view.h"
#include "chart/round_number.h"

namespace qta {

// For the messages of failed checks.
std::ostream& operator<<(std::ostream& out, const ValueRange& r) {
  return out << "[" << r.minimum << ", " << r.maximum << "]";
}

namespace {

TEST(RoundNumber, OneTwoOrFiveTimesAPowerOfTen) {
  struct Row {
    double value, above, at_or_above, at_or_below;
  };
  const Row rows[] = {
      {1, 2, 1, 1},
      {3, 5, 5, 2},
      {30, 50, 50, 20},
      {0.04, 0.05, 0.05, 0.02},
      {0.01, 0.02, 0.01, 0.01},
      {999, 1000, 1000, 500},
      {5e-7, 1e-6, 5e-7, 5e-7},
  };
  for (const Row& row : rows) {
    EXPECT_DOUBLE_EQ(RoundNumberAbove(row.value), row.above) << row.value;
    EXPECT_DOUBLE_EQ(RoundNumberAtOrAbove(row.value), row.at_or_above) << row.value;
    EXPECT_DOUBLE_EQ(RoundNumberAtOrBelow(row.value), row.at_or_below) << row.value;
  }
  EXPECT_EQ(RoundNumberAtOrBelow(0), 0);
  EXPECT_EQ(RoundNumberAtOrBelow(-3), 0);
}

TEST(ViewRange, ZoomedAboutAValue) {
  struct Row {
    const char* what;
    ValueRange view;
    double centre, factor, least;
    ValueRange zoomed;
  };
  const Row rows[] = {
      {"in about the middle", {2000, 8000}, 5000, 0.5, 1, {3500, 6500}},
      {"in about an end keeps that end", {2000, 8000}, 2000, 0.5, 1, {2000, 5000}},
      {"out about the middle", {3500, 6500}, 5000, 2, 1, {2000, 8000}},
      {"in stops at the least width", {100, 110}, 105, 0.01, 1, {104.5, 105.5}},
      {"in never widens a view narrower than the least", {0, 0.5}, 0.25, 0.5, 1, {0, 0.5}},
      {"a view of no width stays", {5, 5}, 5, 0.5, 1, {5, 5}},
      {"no factor leaves the view", {0, 10}, 5, 0, 1, {0, 10}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(ZoomedAbout(row.view, row.centre, row.factor, row.least), row.zoomed) << row.what;
  }
}

TEST(ViewRange, BetweenMovedKeptWithin) {
  EXPECT_EQ(RangeBetween(30, 10, 1), (ValueRange{10, 30}));
  EXPECT_EQ(RangeBetween(10, 10.5, 1), (ValueRange{9.75, 10.75}));

  struct Row {
    const char* what;
    ValueRange view;
    double delta;
    ValueRange extent, moved;
  };
  const Row rows[] = {
      {"within the extent", {10, 20}, 5, {0, 100}, {15, 25}},
      {"stops at the extent's maximum", {80, 90}, 50, {0, 100}, {90, 100}},
      {"stops at the extent's minimum", {10, 20}, -50, {0, 100}, {0, 10}},
      {"wider than the extent: stays", {-10, 110}, 5, {0, 100}, {-10, 110}},
      {"past an end: comes back", {-20, 10}, 5, {0, 100}, {-15, 15}},
      {"past an end: goes no further", {-20, 10}, -5, {0, 100}, {-20, 10}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Moved(row.view, row.delta, row.extent), row.moved) << row.what;
  }

  EXPECT_EQ(KeptWithin({1900, 2100}, {2000, 8000}), (ValueRange{2000, 2200}));
  EXPECT_EQ(KeptWithin({7950, 8150}, {2000, 8000}), (ValueRange{7800, 8000}));
  EXPECT_EQ(KeptWithin({3000, 4000}, {2000, 8000}), (ValueRange{3000, 4000}));
  EXPECT_EQ(KeptWithin({0, 10}, {4, 6}), (ValueRange{0, 10}));
}

TEST(ViewRange, FittedRangeHasAMarginAndRoundEnds) {
  struct Row {
    const char* what;
    double low, high, flat_margin, least;
    ValueRange fitted;
  };
  const Row rows[] = {
      {"a resonance sweep", 1.2, 22.8, 1.25, 0.01, {0, 25}},
      {"a low curve", 2, 6, 1.25, 0.01, {1, 7}},
      {"hundredths", 0.31, 0.47, 1.25, 0.01, {0.3, 0.5}},
      {"below zero", -3.1, -2.2, 1.25, 0.01, {-3.2, -2}},
      {"all values equal", 3.2, 3.2, 1.25, 0.01, {1.5, 4.5}},
      {"all values zero", 0, 0, 1.25, 0.01, {-1.5, 1.5}},
      {"equal values without a margin: the least width", 3.2, 3.2, 0, 0.01, {3.194, 3.206}},
      {"no least width at all", 3.2, 3.2, 0, 0, {3.2, 3.2}},
  };
  for (const Row& row : rows) {
    const ValueRange fitted = FittedRange(row.low, row.high, row.flat_margin, row.least);
    EXPECT_EQ(fitted, row.fitted) << row.what << " " << fitted;
  }
}

TEST(AxisView, SettingTheRangeBringsTheViewHome) {
  Axis axis(2000, 8000, 1000, "####", "");
  EXPECT_TRUE(axis.AtHome());
  EXPECT_EQ(axis.Resolution(), 1);
  EXPECT_EQ(Axis(0, 25, 5, "##.##", "").Resolution(), 0.01);
  axis.ZoomTo({3000, 4000});
  EXPECT_EQ(axis.View(), (ValueRange{3000, 4000}));
  axis.SetMaximum(9000);
  EXPECT_TRUE(axis.AtHome());
  EXPECT_EQ(axis.View(), (ValueRange{2000, 9000}));

  axis.ZoomTo({2000, 9000});  // the range itself is home
  EXPECT_TRUE(axis.AtHome());
  for (const ValueRange no_range :
       {ValueRange{5, 5}, ValueRange{6, 5}, ValueRange{0, std::numeric_limits<double>::infinity()},
        ValueRange{std::numeric_limits<double>::quiet_NaN(), 5}}) {
    axis.ZoomTo(no_range);
    axis.MoveView(no_range);
    EXPECT_TRUE(axis.AtHome()) << no_range;
  }
}

TEST(AxisView, ZoomOutComesBackThroughTheViewsZoomedFrom) {
  Axis axis(2000, 8000, 1000, "####", "");
  axis.ZoomTo({3000, 6000});
  axis.ZoomTo({3500, 4500});
  axis.MoveView({3600, 4600});
  axis.ZoomOut({3400, 4800});  // narrower than the view zoomed from: taken as it is
  EXPECT_EQ(axis.View(), (ValueRange{3400, 4800}));
  axis.ZoomOut({3000, 6000.5});  // as wide: that view exactly
  EXPECT_EQ(axis.View(), (ValueRange{3000, 6000}));
  axis.ZoomOut({1000, 9000});
  EXPECT_TRUE(axis.AtHome());
  axis.ZoomOut({0, 10000});  // out from home stays home
  EXPECT_TRUE(axis.AtHome());
}

// A sweep chart at 640 x 400 as the viewer sets it up, with a resonance curve of `points` points
// from 2000 to 8000 r/min between 1 and 9 G.
struct Sweep {
  explicit Sweep(int points = 601) {
    chart.series = {&curve};
    for (int i = 0; i < points; ++i) {
      const double x = 2000 + 6000.0 * i / std::max(points - 1, 1);
      curve.Add(x, 1 + 8 / (1 + std::pow((x - 4500) / 200, 2)), {}, clWindowText);
    }
  }
  const ChartLayout& Layout() const { return LayOut(chart); }
  Chart chart{"Chart_Scan", Axis(2000, 8000, 1000, "####", "r/Minute"),
              Axis(0, 25, 5, "##.##", "G")};
  Series curve{"Series1", SeriesKind::Line, clBlack};
};

TEST(ChartView, WheelInThenOutReturnsHomeExactly) {
  struct Row {
    int px, py;          // where the pointer zooms in
    int out_px, out_py;  // and where it zooms out
    double factor;
    int steps;
    ZoomAxes axes;
  };
  const Row rows[] = {
      {320, 200, 320, 200, 0.8, 1, ZoomAxes::Both},
      {100, 300, 100, 300, 0.8, 25, ZoomAxes::Both},
      {611, 22, 611, 22, 0.8, 60, ZoomAxes::Both},   // deeper than the resolution allows
      {200, 150, 450, 300, 0.8, 6, ZoomAxes::Both},  // the pointer moved in between
      {400, 100, 400, 100, std::pow(0.8, 0.125), 40, ZoomAxes::Horizontal},  // touchpad steps
      {-50, 900, -50, 900, 0.5, 3, ZoomAxes::Vertical},  // off the plot: its nearest edge
  };
  for (const Row& row : rows) {
    Sweep s;
    for (int i = 0; i < row.steps; ++i) ZoomAbout(s.chart, row.px, row.py, row.factor, row.axes);
    EXPECT_TRUE(IsZoomed(s.chart));
    EXPECT_EQ(s.chart.bottom.AtHome(), row.axes == ZoomAxes::Vertical);
    EXPECT_EQ(s.chart.left.AtHome(), row.axes == ZoomAxes::Horizontal);
    for (int i = 0; i < row.steps; ++i) {
      ZoomAbout(s.chart, row.out_px, row.out_py, 1 / row.factor, row.axes);
    }
    EXPECT_FALSE(IsZoomed(s.chart)) << row.px << "," << row.py << " x" << row.steps;
    EXPECT_EQ(s.chart.bottom.View(), s.chart.bottom.Range());
    EXPECT_EQ(s.chart.left.View(), s.chart.left.Range());
  }
}

TEST(ChartView, ZoomKeepsTheValueUnderThePointerAndStopsAtTheLeastWidth) {
  // With labels as wide as at home, and with wider ones, which move the plot's left edge.
  for (const double factor : {0.5, 0.05}) {
    Sweep s;
    const ChartLayout before = s.Layout();
    const double x = before.x_map.ValueAt(250), y = before.y_map.ValueAt(180);
    ASSERT_TRUE(ZoomAbout(s.chart, 250, 180, factor));
    EXPECT_EQ(s.Layout().plot.left != before.plot.left, factor < 0.5) << factor;
    EXPECT_NEAR(s.Layout().x_map.ValueAt(250), x, 1e-9) << factor;
    EXPECT_NEAR(s.Layout().y_map.ValueAt(180), y, 1e-9) << factor;
    EXPECT_NEAR(s.chart.bottom.View().Width(), 6000 * factor, 1e-9) << factor;
  }

  Sweep s;
  for (int i = 0; i < 100; ++i) ZoomAbout(s.chart, 250, 180, 0.5);
  EXPECT_NEAR(s.chart.bottom.View().Width(), 3, 1e-9);   // 3 r/min
  EXPECT_NEAR(s.chart.left.View().Width(), 0.03, 1e-9);  // 0.03 G
  EXPECT_FALSE(ZoomAbout(s.chart, 250, 180, 0.5));

  // Out again about an end of the range: the view stays within it.
  HomeView(s.chart);
  ZoomAbout(s.chart, 320, 200, 0.25);
  ZoomAbout(s.chart, 0, 200, 1.5, ZoomAxes::Horizontal);
  EXPECT_GE(s.chart.bottom.View().minimum, 2000);
}

TEST(ChartView, RectangleOfFourPixelsOrMoreIsZoomedInto) {
  struct Row {
    const char* what;
    int x0, y0, x1, y1;
    bool zooms;
  };
  const Row rows[] = {
      {"a click", 300, 200, 300, 200, false},
      {"three pixels wide", 300, 100, 303, 300, false},
      {"three pixels high", 100, 200, 500, 197, false},
      {"four pixels each way", 300, 200, 304, 204, true},
      {"drawn up and to the left", 500, 300, 100, 100, true},
      {"reaching past the plot, cut to it", -40, -40, 100, 100, true},
      {"wholly beside the plot", 0, 0, 20, 300, false},
  };
  for (const Row& row : rows) {
    Sweep s;
    const ChartLayout layout = s.Layout();
    EXPECT_EQ(ZoomToRectangle(s.chart, row.x0, row.y0, row.x1, row.y1), row.zooms) << row.what;
    EXPECT_EQ(IsZoomed(s.chart), row.zooms) << row.what;
  }

  Sweep s;
  const ChartLayout layout = s.Layout();
  ASSERT_TRUE(ZoomToRectangle(s.chart, 400, 250, 200, 100));
  EXPECT_EQ(s.chart.bottom.View(),
            (ValueRange{layout.x_map.ValueAt(200), layout.x_map.ValueAt(400)}));
  EXPECT_EQ(s.chart.left.View(),
            (ValueRange{layout.y_map.ValueAt(250), layout.y_map.ValueAt(100)}));
  // Where the new view maps the rectangle's corners: onto the plot's.
  EXPECT_EQ(s.Layout().x_map(layout.x_map.ValueAt(200)), s.Layout().plot.left);
  EXPECT_EQ(s.Layout().y_map(layout.y_map.ValueAt(100)), s.Layout().plot.top);

  // A zoom out comes back to the view the rectangle was drawn on.
  ZoomAboutCurves(s.chart, 0.5);
  ZoomAboutCurves(s.chart, 2);
  EXPECT_EQ(s.chart.bottom.View(),
            (ValueRange{layout.x_map.ValueAt(200), layout.x_map.ValueAt(400)}));
  ZoomAboutCurves(s.chart, 4);  // as wide as the range: home
  EXPECT_FALSE(IsZoomed(s.chart));
}

TEST(ChartView, PanStopsAtTheCurvesExtentWithAMargin) {
  Sweep s;
  EXPECT_FALSE(PanByPixels(s.chart, 50, 50));  // nothing to move at home

  s.chart.bottom.ZoomTo({3000, 3600});
  const int dx = 10;
  const double pixels_per_rpm = s.Layout().x_map.Scale();
  ASSERT_TRUE(PanByPixels(s.chart, dx, 40));  // the vertical axis, at home, stays
  EXPECT_NEAR(s.chart.bottom.View().minimum, 3000 - dx / pixels_per_rpm, 1e-9);
  EXPECT_TRUE(s.chart.left.AtHome());

  PanByPixels(s.chart, -100000, 0);
  EXPECT_DOUBLE_EQ(s.chart.bottom.View().maximum, 8000 + 600 * kViewMarginShare);
  PanByPixels(s.chart, 100000, 0);
  EXPECT_DOUBLE_EQ(s.chart.bottom.View().minimum, 2000 - 600 * kViewMarginShare);
  EXPECT_NEAR(s.chart.bottom.View().Width(), 600, 1e-9);

  // The curve runs from about 1 G (at 8000 r/min) to 9 G (at 4500): a vertical view moved up
  // stops just above 9 G.
  s.chart.left.ZoomTo({2, 4});
  PanByPixels(s.chart, 0, 100000);
  EXPECT_DOUBLE_EQ(s.chart.left.View().maximum, s.curve.Y(250) + 2 * kViewMarginShare);
  PanByPixels(s.chart, 0, -100000);
  EXPECT_DOUBLE_EQ(s.chart.left.View().minimum, s.curve.Y(600) - 2 * kViewMarginShare);
}

TEST(ChartView, FitTakesThePointsInTheHorizontalView) {
  Sweep s;
  ASSERT_TRUE(FitVertical(s.chart));  // 1 to 9 G
  EXPECT_EQ(s.chart.left.View(), (ValueRange{0, 10}));
  EXPECT_TRUE(s.chart.bottom.AtHome());

  s.chart.bottom.ZoomTo({7000, 8000});  // the curve near 1 G
  ASSERT_TRUE(FitVertical(s.chart));
  const ValueRange view = s.chart.left.View();
  EXPECT_LT(view.minimum, s.curve.Y(600));
  EXPECT_GT(view.maximum, s.curve.Y(500));
  EXPECT_LT(view.Width(), 0.2);
  // A zoom out widens the fitted view about the pointer; it does not go back to the view
  // before the fit, which showed nothing of this part of the curve.
  const PixelRect& plot = s.Layout().plot;
  const int middle = (plot.top + plot.bottom) / 2;
  const double at_middle = s.Layout().y_map.ValueAt(middle);
  ASSERT_TRUE(ZoomAbout(s.chart, 320, middle, 2, ZoomAxes::Vertical));
  EXPECT_NEAR(s.chart.left.View().Width(), 2 * view.Width(), 1e-9);
  EXPECT_NEAR(s.Layout().y_map.ValueAt(middle), at_middle, 1e-9);
  for (int i = 0; i < 20; ++i) ZoomAbout(s.chart, 320, middle, 2, ZoomAxes::Vertical);
  EXPECT_TRUE(s.chart.left.AtHome());  // as wide as the range: home
}

// 放大 and 缩小 without a pointer over the plot: the middle of the curve within the horizontal view
// comes to the view's middle, as far as the range lets it, so the curve stays in view however far
// the keys zoom in.
TEST(ChartView, ZoomAboutTheCurvesKeepsThemInView) {
  Sweep s;  // from about 1 to 9 G, at its peak at 4500 r/min
  s.chart.bottom.ZoomTo({4000, 5000});
  double low = 100, high = -100;  // the points within 4000 to 5000 r/min
  for (int i = 0; i < s.curve.Count(); ++i) {
    if (s.curve.X(i) < 4000 || s.curve.X(i) > 5000) continue;
    low = std::min(low, s.curve.Y(i));
    high = std::max(high, s.curve.Y(i));
  }
  ASSERT_TRUE(ZoomAboutCurves(s.chart, 0.5));
  EXPECT_EQ(s.chart.bottom.View(), (ValueRange{4250, 4750}));
  // 12.5 G about (low + high) / 2 would reach below 0: at the range's end.
  EXPECT_NEAR(s.chart.left.View().minimum, 0, 1e-9);
  EXPECT_NEAR(s.chart.left.View().maximum, 12.5, 1e-9);
  EXPECT_LT(s.chart.left.View().minimum, low);
  EXPECT_GT(s.chart.left.View().maximum, high);

  // However far in: the middle of what lies within the horizontal view, in the middle.
  for (int i = 0; i < 12; ++i) {
    ZoomAboutCurves(s.chart, 0.5);
    const ValueRange x = s.chart.bottom.View(), y = s.chart.left.View();
    int shown = 0;
    for (int k = 0; k < s.curve.Count(); ++k) {
      shown += s.curve.X(k) >= x.minimum && s.curve.X(k) <= x.maximum &&
               s.curve.Y(k) >= y.minimum && s.curve.Y(k) <= y.maximum;
    }
    EXPECT_GT(shown, 0) << "after " << i + 2 << " zooms";
  }
  // And out again, back through the views zoomed in from, home.
  bool passed_the_first = false;
  for (int i = 0; i < 30; ++i) {
    ZoomAboutCurves(s.chart, 2);
    passed_the_first |= s.chart.bottom.View() == ValueRange{4000, 5000};
  }
  EXPECT_TRUE(passed_the_first);
  EXPECT_FALSE(IsZoomed(s.chart));

  // A vertical view above every point: the view comes down onto the curve.
  Sweep above;
  above.chart.left.ZoomTo({15, 25});
  ASSERT_TRUE(ZoomAboutCurves(above.chart, 0.5));
  const ValueRange view = above.chart.left.View();
  const std::vector<double>& ys = above.curve.Ys();
  const auto [lowest, highest] = std::minmax_element(ys.begin(), ys.end());
  EXPECT_NEAR(view.minimum + view.Width() / 2, (*lowest + *highest) / 2, 1e-9);

  // Without points: about the view's middle.
  Sweep empty(0);
  ASSERT_TRUE(ZoomAboutCurves(empty.chart, 0.5));
  EXPECT_EQ(empty.chart.bottom.View(), (ValueRange{3500, 6500}));
}

TEST(ChartView, EmptyOnePointAndFlatChartsKeepWorking) {
  struct Row {
    const char* what;
    std::vector<std::pair<double, double>> points;
    ValueRange fitted;
  };
  const Row rows[] = {
      {"no point", {}, {0, 25}},
      {"one point", {{5000, 3.2}}, {1.5, 4.5}},
      {"all values equal", {{3000, 0}, {4000, 0}, {5000, 0}}, {-1.5, 1.5}},
  };
  for (const Row& row : rows) {
    Sweep s(0);
    for (const auto& [x, y] : row.points) s.curve.Add(x, y, {}, clWindowText);
    for (int i = 0; i < 80; ++i) ZoomAbout(s.chart, 330, 210, 0.8);
    ZoomToRectangle(s.chart, 100, 100, 300, 300);
    PanByPixels(s.chart, 5000, -5000);
    PanByPixels(s.chart, -5000, 5000);
    for (int i = 0; i < 200; ++i) ZoomAbout(s.chart, 10, 10, 1.25);
    EXPECT_FALSE(IsZoomed(s.chart)) << row.what;

    FitVertical(s.chart);
    EXPECT_EQ(s.chart.left.View(), row.fitted) << row.what;
    const ChartLayout& layout = s.Layout();
    EXPECT_FALSE(layout.left_labels.empty()) << row.what;
    HomeView(s.chart);
    EXPECT_FALSE(IsZoomed(s.chart));
  }
}

std::vector<std::string> Texts(const std::vector<AxisLabel>& labels) {
  std::vector<std::string> texts;
  for (const AxisLabel& label : labels) texts.push_back(label.text);
  return texts;
}

TEST(ChartView, LabelStepsFollowTheView) {
  struct Row {
    const char* what;
    ValueRange x, y;
    std::vector<std::string> bottom, left;
  };
  const Row rows[] = {
      {"home",
       {2000, 8000},
       {0, 25},
       {"8000", "7000", "6000", "5000", "4000", "3000", "2000"},
       {"20", "15", "10", "5"}},
      {"a third of the speeds, a fifth of the accelerations",
       {4000, 6000},
       {0, 5},
       {"6000", "5800", "5600", "5400", "5200", "5000", "4800", "4600", "4400", "4200", "4000"},
       {"4", "3", "2", "1"}},
      {"a few r/min and hundredths of a G",
       {4500, 4510},
       {2, 2.1},
       {"4510", "4509", "4508", "4507", "4506", "4505", "4504", "4503", "4502", "4501", "4500"},
       {"2.08", "2.06", "2.04", "2.02"}},
      {"the least view",
       {4500.5, 4503.5},
       {3.001, 3.031},
       {"4503", "4502", "4501"},
       {"3.03", "3.02", "3.01"}},
  };
  for (const Row& row : rows) {
    Sweep s;
    s.chart.bottom.ZoomTo(row.x);
    s.chart.left.ZoomTo(row.y);
    EXPECT_EQ(Texts(s.Layout().bottom_labels), row.bottom) << row.what;
    EXPECT_EQ(Texts(s.Layout().left_labels), row.left) << row.what;
  }
}

// However deep the operator zooms, and wherever, each axis keeps two labels or more: the least
// view holds three steps of the resolution, and the left axis drops only the labels at its ends.
TEST(ChartView, DeepestZoomKeepsTwoLabelsOnEachAxis) {
  for (const auto& [px, py] : {std::pair{250, 180}, std::pair{611, 22}, std::pair{93, 377},
                               std::pair{400, 301}, std::pair{-10, 999}}) {
    for (const double factor : {0.5, 0.3, 0.77}) {
      Sweep s;
      for (int i = 0; i < 200; ++i) ZoomAbout(s.chart, px, py, factor);
      const ChartLayout& layout = s.Layout();
      EXPECT_GE(layout.bottom_labels.size(), 2u) << px << "," << py << " x" << factor;
      EXPECT_GE(layout.left_labels.size(), 2u) << px << "," << py << " x" << factor;
    }
  }
  // A rectangle and a fit stop there too.
  Sweep s;
  s.chart.bottom.ZoomTo({4500, 4500.001});
  ZoomToRectangle(s.chart, 100, 100, 110, 110);
  EXPECT_GE(s.chart.left.View().Width(), 0.03 - 1e-12);
  FitVertical(s.chart);
  EXPECT_GE(s.Layout().left_labels.size(), 2u);
}

TEST(ChartView, ChartAtHomeSharesTheSeriesAtTheAxesRanges) {
  Sweep s;
  s.chart.width = 500;
  ZoomAbout(s.chart, 300, 200, 0.3);
  const std::unique_ptr<Chart> home = ChartAtHome(s.chart);
  EXPECT_FALSE(IsZoomed(*home));
  EXPECT_TRUE(IsZoomed(s.chart));
  EXPECT_EQ(home->series, s.chart.series);
  EXPECT_EQ(home->width, 500);
  EXPECT_EQ(home->bottom.Range(), s.chart.bottom.Range());
}

}  // namespace
}  // namespace qta
