/*
 * Tests the ordering and colour rules of Series and the range checks of Axis. Add keeps points
 * sorted by x; a point with the same x as others goes after them. AddAll must give the same result
 * as adding the points one by one. Axis rejects a minimum above the maximum, or a maximum below
 * the minimum, and keeps its old range.
 */
#include <gtest/gtest.h>

#include "chart/axis.h"
#include "chart/series.h"

namespace qta {
namespace {

std::vector<double> XsOf(const Series& s) { return s.Xs(); }

TEST(Series, KeepsAscendingXAndOrderOfAddingForEqualX) {
  Series s("s", SeriesKind::Line, clRed);
  // Add returns the index where the point was inserted.
  EXPECT_EQ(s.Add(10, 1), 0);
  EXPECT_EQ(s.Add(30, 2), 1);
  EXPECT_EQ(s.Add(20, 3), 1);  // inserted after the last x not greater than its own
  EXPECT_EQ(s.Add(20, 4), 2);  // equal x: after the earlier one
  EXPECT_EQ(s.Add(5, 5), 0);
  EXPECT_EQ(XsOf(s), (std::vector<double>{5, 10, 20, 20, 30}));
  EXPECT_EQ(s.Y(2), 3);
  EXPECT_EQ(s.Y(3), 4);
}

TEST(Series, AddAllGivesTheOrderOfAddingOneByOne) {
  const std::vector<Series::NewPoint> points = {{3, 1}, {1, 2}, {3, 3}, {2, 4}, {1, 5}, {0, 6}};
  Series one_by_one("a", SeriesKind::Line, clRed);
  Series all_at_once("b", SeriesKind::Line, clRed);
  // Both series start with the same labelled, black point, so AddAll is checked against points
  // already present.
  one_by_one.Add(1, 9, "mark", clBlack);
  all_at_once.Add(1, 9, "mark", clBlack);
  for (const auto& p : points) one_by_one.Add(p.x, p.y, {}, clWindowText);
  // AddAll's points have no label and share one colour; each Label and PointColor must match the
  // one-by-one series.
  all_at_once.AddAll(points, clWindowText);
  ASSERT_EQ(one_by_one.Count(), all_at_once.Count());
  for (int i = 0; i < one_by_one.Count(); ++i) {
    EXPECT_EQ(one_by_one.X(i), all_at_once.X(i)) << i;
    EXPECT_EQ(one_by_one.Y(i), all_at_once.Y(i)) << i;
    EXPECT_EQ(one_by_one.Label(i), all_at_once.Label(i)) << i;
    EXPECT_EQ(one_by_one.PointColor(i), all_at_once.PointColor(i)) << i;
  }
}

TEST(Series, PointWithoutColourTakesTheSeriesColour) {
  Series s("s", SeriesKind::Line, clRed);
  s.Add(1, 1);
  s.Add(2, 2, {}, clWindowText);
  EXPECT_EQ(s.PointColor(0), clRed);
  EXPECT_EQ(s.PointColor(1), clWindowText);
}

TEST(Axis, RefusesAnInvertedRangeAndKeepsTheOldOne) {
  Axis axis(2000, 8000, 1000, "####", "t");
  EXPECT_THROW(axis.SetMinimum(9000), AxisRangeError);
  EXPECT_THROW(axis.SetMaximum(1000), AxisRangeError);
  EXPECT_EQ(axis.Minimum(), 2000);
  EXPECT_EQ(axis.Maximum(), 8000);
  // Setting the minimum equal to the maximum (8000) is allowed.
  axis.SetMinimum(8000);  // equal ends are accepted
  EXPECT_EQ(axis.Minimum(), 8000);
  try {
    axis.SetMaximum(0);
  } catch (const AxisRangeError& e) {
    // The message text is checked exactly as the exception gives it.
    EXPECT_STREQ(e.what(), "Axis Maximum Value must be >= Minimum");
  }
}

}  // namespace
}  // namespace qta
