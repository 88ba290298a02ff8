// Points made as they are read go straight into their series: a fill that fails keeps none of
// its points, and the series keeps one colour for points that share it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "chart/series.h"

namespace qta {
namespace {

TEST(SeriesFill, AFailedFillKeepsNoneOfItsPoints) {
  Series s("s", SeriesKind::Line, clBlack);
  s.Add(5, 1, "mark", clRed);
  EXPECT_THROW(s.AddAll(clWindowText,
                        [](auto add) {
                          add(1, 2);
                          add(9, 3);
                          throw std::runtime_error("a line past the end");
                        }),
               std::runtime_error);
  ASSERT_EQ(s.Count(), 1);
  EXPECT_EQ(s.X(0), 5);
  EXPECT_EQ(s.Label(0), "mark");
  EXPECT_EQ(s.PointColor(0), clRed);
}

TEST(SeriesFill, PointsOfAnotherColourKeepTheirOwn) {
  Series s("s", SeriesKind::Line, clBlack);
  s.AddAll(clWindowText, [](auto add) {
    add(2, 1);
    add(1, 2);
  });
  s.Add(3, 3, {}, clRed);
  s.AddAll(clWindowText, [](auto add) { add(0, 4); });
  const std::vector<Color> own = {clWindowText, clWindowText, clWindowText, clRed};
  ASSERT_EQ(s.Count(), 4);
  for (int i = 0; i < s.Count(); ++i) EXPECT_EQ(s.OwnColor(i), own[i]) << i;
  EXPECT_EQ(s.Xs(), (std::vector<double>{0, 1, 2, 3}));

  // Cleared, the series takes the colour of its next points again.
  s.Clear();
  s.Add(1, 1);
  EXPECT_EQ(s.PointColor(0), clBlack);
}

TEST(SeriesFill, SwapPointsLeavesEverythingElse) {
  Series a("a", SeriesKind::Line, clRed);
  Series b("b", SeriesKind::ResonanceMarker, clGreen);
  a.Add(1, 2, "one", clBlue);
  b.SwapPoints(a);
  EXPECT_EQ(a.Count(), 0);
  ASSERT_EQ(b.Count(), 1);
  EXPECT_EQ(b.Label(0), "one");
  EXPECT_EQ(b.PointColor(0), clBlue);
  EXPECT_EQ(b.Name(), "b");
  EXPECT_EQ(b.SeriesColor(), clGreen);
}

}  // namespace
}  // namespace qta
