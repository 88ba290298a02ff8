/*
 * Checks the pixel-column reducer and the curve reducer built on it. Of each run of points in one
 * column, PolylineReducer keeps the first, the lowest, the highest and the last. ReduceCurve
 * starts from raw x and y values and two PixelMaps. It must give exactly what mapping each point
 * and feeding PolylineReducer one by one gives. ReducePointByPoint is that reference.
 */
#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <vector>

#include "chart/polyline_reduction.h"

namespace qta {
namespace {

std::vector<PixelPoint> ReducePointByPoint(const std::vector<PixelPoint>& points) {
  std::vector<PixelPoint> out;
  // The reducer appends to out, which is read only after Finish.
  PolylineReducer reducer(out);
  for (const PixelPoint& p : points) reducer.Add(p);
  reducer.Finish();
  return out;
}

TEST(PolylineReducer, KeepsFirstLowestHighestAndLastOfEachColumn) {
  struct Row {
    const char* what;
    std::vector<PixelPoint> in;
    std::vector<PixelPoint> out;
  };
  // In "a crowded column", column 1 holds y 7, 2, 9, 4, 6. It keeps 7 (first), 2 (lowest), 9
  // (highest) and 6 (last), and drops 4. When the first point is also the lowest and the last the
  // highest, only two points remain.
  const Row rows[] = {
      {"one point per column stays as it is", {{0, 5}, {1, 7}, {2, 6}}, {{0, 5}, {1, 7}, {2, 6}}},
      {"a crowded column",
       {{0, 5}, {1, 7}, {1, 2}, {1, 9}, {1, 4}, {1, 6}, {2, 6}},
       {{0, 5}, {1, 7}, {1, 2}, {1, 9}, {1, 6}, {2, 6}}},
      {"the extremes at the ends", {{3, 1}, {3, 4}, {3, 9}}, {{3, 1}, {3, 9}}},
      {"several points on one pixel keep two", {{3, 1}, {3, 1}, {3, 1}}, {{3, 1}, {3, 1}}},
      {"a single point", {{3, 1}}, {{3, 1}}},
      {"nothing", {}, {}},
  };
  for (const Row& row : rows) EXPECT_EQ(ReducePointByPoint(row.in), row.out) << row.what;
}

TEST(ReduceCurve, GivesWhatEveryMappedPointGives) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const double odd_values[] = {std::numeric_limits<double>::quiet_NaN(), kInf, -kInf, 1e300};
  std::mt19937 random(11);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int round = 0; round < 200; ++round) {
    std::vector<double> xs, ys;
    double x = unit(random) * 10;
    const int count = 1 + static_cast<int>(unit(random) * 3000);
    for (int i = 0; i < count; ++i) {
      const double pick = unit(random);
      // 30% of steps repeat x, crowding one column. Rare large steps skip columns.
      x += pick < 0.3 ? 0 : pick < 0.9 ? unit(random) * 0.05 : unit(random) * 3;
      xs.push_back(x);
      // Rare NaN, infinities and 1e300 must map and reduce the same way on both paths.
      ys.push_back(unit(random) < 0.002 ? odd_values[i % 4] : unit(random) * 40 - 5);
    }
    const PixelMap x_map(0, 50 + unit(random) * 100, 40, 40 + static_cast<int>(unit(random) * 600));
    const PixelMap y_map(0, 25, 300, 20);
    const std::size_t from = static_cast<std::size_t>(unit(random) * (count - 1));
    // A random subrange with from <= to < count.
    const std::size_t to = from + static_cast<std::size_t>(unit(random) * (count - 1 - from));

    std::vector<PixelPoint> mapped;
    for (std::size_t i = from; i <= to; ++i) mapped.push_back({x_map(xs[i]), y_map(ys[i])});
    // The sentinel checks that ReduceCurve appends after what the output holds instead of clearing
    // it.
    std::vector<PixelPoint> reduced = {{-1, -1}};  // appended after what is there
    ReduceCurve(xs, ys, from, to, x_map, y_map, reduced);
    std::vector<PixelPoint> expected = ReducePointByPoint(mapped);
    expected.insert(expected.begin(), PixelPoint{-1, -1});
    ASSERT_EQ(reduced, expected) << "round " << round;
  }
}

}  // namespace
}  // namespace qta
