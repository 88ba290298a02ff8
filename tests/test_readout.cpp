/*
 * Drives each chart's mouse-move handler on a Viewer with a fake shell and checks the readout: a
 * marker point, a panel with the point's x and y texts, and the cursors of curve and chart.
 * ChartParts bundles, per chart, the handler and member pointers to the chart, curve, marker
 * series and panel, so one test body covers all three. A readout appears only once Move_Ready is
 * set, as the move timer sets it, and only when the curve has enough points. Tests aim at point 5
 * by turning its values into pixels with XPixel and YPixel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "chart/chart_geometry.h"
#include "display/readout.h"
#include "support/fake_shell.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

using MouseMove = void (*)(Viewer&, int, int);

// first_x is the x of the curve's first point: 2000 for the scan and check charts and 0 for the
// work chart. That is why point 5 reads 2500 or 500.
struct ChartParts {
  const char* name;
  MouseMove handler;
  Chart Viewer::*chart;
  Series Viewer::*curve;
  Series Viewer::*marker;
  MarkerPanel Viewer::*panel;
  double first_x;
};

const ChartParts kScan{"Chart_Scan",
                       Chart_ScanMouseMove,
                       &Viewer::Chart_Scan,
                       &Viewer::Series1,
                       &Viewer::Series1_M,
                       &Viewer::Panel_Mark1,
                       2000};
const ChartParts kWork{"Chart_Work_0",
                       Chart_Work_0MouseMove,
                       &Viewer::Chart_Work_0,
                       &Viewer::Series20,
                       &Viewer::Series2_M,
                       &Viewer::Panel_Mark2,
                       0};
const ChartParts kCheck{"Chart_Check",
                        Chart_CheckMouseMove,
                        &Viewer::Chart_Check,
                        &Viewer::Series3,
                        &Viewer::Series3_M,
                        &Viewer::Panel_Mark3,
                        2000};

// A curve of `count` points 100 apart on x from the chart's left end, point 5 at y = 3.2 and the
// others alternating between 10 and 20 G, so no segment passes over point 5's pixel.
void FillCurve(Viewer& viewer, const ChartParts& parts, int count) {
  Series& curve = viewer.*parts.curve;
  for (int i = 0; i < count; ++i) {
    curve.Add(parts.first_x + 100 * i, i == 5 ? 3.2 : (i % 2 ? 10 : 20), {}, clWindowText);
  }
}

// Moves the mouse onto point 5's pixel.
void MoveOntoPointFive(Viewer& viewer, const ChartParts& parts) {
  const Chart& chart = viewer.*parts.chart;
  const Series& curve = viewer.*parts.curve;
  // The handlers take pixel coordinates, not curve values.
  parts.handler(viewer, XPixel(chart, curve.X(5)), YPixel(chart, curve.Y(5)));
}

class Readout : public ::testing::Test {
 protected:
  test::FakeShell shell;
  Viewer viewer{shell};
};

TEST_F(Readout, TimerTickArmsTheReadouts) {
  // A running timer at 250 ms is stopped on its tick, reset to 1000 ms, and arms the readouts.
  viewer.Time_Move = {true, 250};
  Time_MoveTimer(viewer);
  EXPECT_FALSE(viewer.Time_Move.enabled);
  EXPECT_EQ(viewer.Time_Move.interval_ms, 1000);
  EXPECT_EQ(viewer.Move_Ready, 1);
}

TEST_F(Readout, RunsOnlyWhenArmedAndTheCurveHasMoreThanItsLeastPoints) {
  struct Case {
    const ChartParts* parts;
    int points;
    bool armed;
    bool shown;
  };
  // The scan and check charts show a readout from 16 points, not at 15. The work chart shows one
  // from 11, not at 10. Without arming nothing shows, whatever the count.
  for (const Case c :
       {Case{&kScan, 15, true, false}, Case{&kScan, 16, true, true}, Case{&kCheck, 15, true, false},
        Case{&kCheck, 16, true, true}, Case{&kWork, 10, true, false}, Case{&kWork, 11, true, true},
        Case{&kScan, 16, false, false}, Case{&kWork, 11, false, false}}) {
    // A fresh viewer per case keeps a marker or cursor from one case out of the next.
    test::FakeShell fresh_shell;
    Viewer fresh{fresh_shell};
    FillCurve(fresh, *c.parts, c.points);
    fresh.Move_Ready = c.armed ? 1 : 0;
    MoveOntoPointFive(fresh, *c.parts);
    SCOPED_TRACE(std::string(c.parts->name) + " points " + std::to_string(c.points));
    EXPECT_EQ((fresh.*c.parts->panel).visible, c.shown);
    EXPECT_EQ((fresh.*c.parts->marker).Count(), c.shown ? 1 : 0);
    EXPECT_EQ((fresh.*c.parts->curve).cursor, c.shown ? Cursor::Hand : Cursor::Default);
  }
}

TEST_F(Readout, HitShowsThePointsValuesMarkerAndPanel) {
  for (const ChartParts* parts : {&kScan, &kWork, &kCheck}) {
    SCOPED_TRACE(parts->name);
    FillCurve(viewer, *parts, 16);
    viewer.Move_Ready = 1;
    MoveOntoPointFive(viewer, *parts);

    const Chart& chart = viewer.*parts->chart;
    const MarkerPanel& panel = viewer.*parts->panel;
    const Series& marker = viewer.*parts->marker;
    const double x = parts->first_x + 500;
    EXPECT_EQ(panel.x_text.text, parts == &kWork ? "500" : "2500");
    EXPECT_EQ(panel.y_text.text, "3.2");
    ASSERT_EQ(marker.Count(), 1);
    EXPECT_EQ(marker.X(0), x);
    // The marker stands 0.5 above the point's value (3.2), not on it.
    EXPECT_DOUBLE_EQ(marker.Y(0), 3.7);
    EXPECT_EQ(marker.PointColor(0), clYellow);
    EXPECT_TRUE(panel.visible);
    // Sized to its texts as the shell measures them, centred above the point.
    const TextExtent x_extent = shell.MeasureText(panel.x_text.text, panel.x_text.font);
    const TextExtent y_extent = shell.MeasureText("3.2", panel.y_text.font);
    // Two pixels of margin on each side of the wider text; the height is the two texts stacked.
    EXPECT_EQ(panel.width, std::max(x_extent.width, y_extent.width) + 4);
    EXPECT_EQ(panel.height, x_extent.height + y_extent.height);
    // Centred on the point's x, with its bottom kReadoutPanelLift pixels above the point.
    EXPECT_EQ(panel.left, XPixel(chart, x) - panel.width / 2);
    EXPECT_EQ(panel.top + panel.height, YPixel(chart, 3.2) - kReadoutPanelLift);
    EXPECT_EQ((viewer.*parts->curve).cursor, Cursor::Hand);
    EXPECT_EQ(chart.cursor, Cursor::Hand);
  }
}

TEST_F(Readout, OnAZoomedChartTheMarkerStandsAsFarAboveThePointAsAtHome) {
  FillCurve(viewer, kScan, 16);
  viewer.Move_Ready = 1;
  MoveOntoPointFive(viewer, kScan);
  // The pixel distance from point to marker at the default scale.
  const int home_lift = YPixel(viewer.Chart_Scan, 3.2) - YPixel(viewer.Chart_Scan, 3.7);
  // Zooming both axes onto the point. The marker's offset in values must shrink so that its offset
  // in pixels stays within one pixel of home_lift.
  viewer.Chart_Scan.bottom.ZoomTo({2400, 2600});
  viewer.Chart_Scan.left.ZoomTo({3, 4});
  MoveOntoPointFive(viewer, kScan);
  ASSERT_TRUE(viewer.Panel_Mark1.visible);
  EXPECT_EQ(viewer.Panel_Mark1.top + viewer.Panel_Mark1.height,
            YPixel(viewer.Chart_Scan, 3.2) - kReadoutPanelLift);
  const int lift =
      YPixel(viewer.Chart_Scan, 3.2) - YPixel(viewer.Chart_Scan, viewer.Series1_M.Y(0));
  EXPECT_NEAR(lift, home_lift, 1);
}

// The texts stand one below the other, the panel as large as they need: a long value is never
// cut, the second line never covers the first.
TEST_F(Readout, PanelIsSizedToItsTexts) {
  for (const auto& [x, y] : {std::pair{"5763.456", "12.25"}, std::pair{"30", "0"},
                             std::pair{"1E-6", "123456.789012345"}}) {
    MarkerPanel panel;
    panel.x_text.text = x;
    panel.y_text.text = y;
    SizeToTexts(panel, shell);
    const TextExtent xe = shell.MeasureText(x, panel.x_text.font);
    const TextExtent ye = shell.MeasureText(y, panel.y_text.font);
    // Both texts are inset 2 pixels from the left. The x text is at the top and the y text starts
    // at the x text's height.
    EXPECT_EQ(panel.x_text.left, 2);
    EXPECT_EQ(panel.y_text.left, 2);
    EXPECT_EQ(panel.x_text.top, 0);
    EXPECT_EQ(panel.x_text.width, xe.width);
    EXPECT_EQ(panel.y_text.top, xe.height) << "the y text right below the x text";
    EXPECT_EQ(panel.y_text.width, ye.width);
    EXPECT_GE(panel.width, panel.x_text.left + panel.x_text.width + 2) << x;
    EXPECT_GE(panel.width, panel.y_text.left + panel.y_text.width + 2) << y;
    EXPECT_EQ(panel.height, xe.height + ye.height);
  }
}

// A panel 40 x 30 on the plot from (50, 20) to (449, 299).
TEST(ReadoutPanelPlace, AboveThePointWithinThePlot) {
  // For a 40 x 30 panel, the middle row gives left 250 - 20 = 230 and top 200 - 21 - 30 = 149.
  // Near the top, 60 - 51 = 9 would cross the plot's top at 20, so the panel goes below, at 60 +
  // 21 = 81. At the right edge, 425 + 40 passes 449, so left = 449 - 40 + 1 = 410. The bottom
  // corner likewise gives 299 - 30 + 1 = 270.
  const PixelRect plot{50, 20, 449, 299};
  const struct {
    const char* what;
    int px, py;
    int left, top;
  } rows[] = {
      {"in the middle: centred, 21 pixels above", 250, 200, 230, 149},
      {"near the top: below the point", 250, 60, 230, 81},
      {"near the left edge: at it", 55, 200, 50, 149},
      {"near the right edge: at it", 445, 200, 410, 149},
      {"a point off the plot, above and left: in its corner", -900, -5000, 50, 20},
      {"a point off the plot, below and right: in its corner", 9000, 5000, 410, 270},
  };
  for (const auto& row : rows) {
    MarkerPanel panel;
    panel.width = 40;
    panel.height = 30;
    PlaceReadoutPanel(panel, row.px, row.py, plot);
    EXPECT_EQ(panel.left, row.left) << row.what;
    EXPECT_EQ(panel.top, row.top) << row.what;
  }
  // A plot smaller than the panel shows the panel's top left corner, where the texts begin.
  MarkerPanel panel;
  panel.width = 40;
  panel.height = 30;
  // The plot is 20 x 20 from (20, 20), smaller than the panel both ways.
  PlaceReadoutPanel(panel, 30, 30, {20, 20, 39, 39});
  EXPECT_EQ(panel.left, 20);
  EXPECT_EQ(panel.top, 20);
}

TEST_F(Readout, MissHidesTheReadoutAndShowsTheArrow) {
  FillCurve(viewer, kScan, 16);
  viewer.Move_Ready = 1;
  MoveOntoPointFive(viewer, kScan);
  ASSERT_TRUE(viewer.Panel_Mark1.visible);

  // (0, 0) is off the curve. A miss hides the panel and clears the marker, sets the curve's cursor
  // to Arrow and the chart's to Default, and leaves the texts as they were.
  Chart_ScanMouseMove(viewer, 0, 0);
  EXPECT_FALSE(viewer.Panel_Mark1.visible);
  EXPECT_EQ(viewer.Series1_M.Count(), 0);
  EXPECT_EQ(viewer.Series1.cursor, Cursor::Arrow);
  EXPECT_EQ(viewer.Chart_Scan.cursor, Cursor::Default);  // the arrow shows only over the curve
  EXPECT_EQ(viewer.Panel_Mark1.x_text.text, "2500");     // texts stay as they were
}

TEST_F(Readout, BeforeArmingNothingChangesButTheChartShowsASetCursor) {
  FillCurve(viewer, kCheck, 16);
  // Without arming, the move changes neither panel nor marker nor curve cursor. The chart still
  // takes the cursor the curve holds, and a move off the curve returns it to Default.
  viewer.Series3.cursor = Cursor::Hand;  // left by an earlier file
  MoveOntoPointFive(viewer, kCheck);
  EXPECT_FALSE(viewer.Panel_Mark3.visible);
  EXPECT_EQ(viewer.Series3_M.Count(), 0);
  EXPECT_EQ(viewer.Series3.cursor, Cursor::Hand);
  EXPECT_EQ(viewer.Chart_Check.cursor, Cursor::Hand);
  Chart_CheckMouseMove(viewer, 0, 0);
  EXPECT_EQ(viewer.Chart_Check.cursor, Cursor::Default);
}

}  // namespace
}  // namespace qta
