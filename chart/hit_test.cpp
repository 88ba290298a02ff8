#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "chart/chart_geometry.h"

namespace qta {
namespace {

struct Pixel {
  std::int64_t x;
  std::int64_t y;
};

// Pixels are pinned within kPixelLimit (plus the chart's size) and the mouse is an int, so each
// product below stays under 2^62 and their difference fits in 64 bits.
bool OnSegment(Pixel a, Pixel b, Pixel m) {
  const std::int64_t dx = b.x - a.x;
  const std::int64_t dy = b.y - a.y;
  const std::int64_t cross = (m.x - a.x) * dy - (m.y - a.y) * dx;
  if (std::llabs(cross) >= std::max(std::llabs(dx), std::llabs(dy))) return false;
  if (dx != 0 && (m.x < std::min(a.x, b.x) || m.x > std::max(a.x, b.x))) return false;
  if (dy != 0 && (m.y < std::min(a.y, b.y) || m.y > std::max(a.y, b.y))) return false;
  return true;
}

}  // namespace

int HitTest(const Chart& chart, const ChartLayout& layout, const Series& series, int mx, int my) {
  const std::vector<double>& xs = series.Xs();
  const std::vector<double>& ys = series.Ys();
  const auto begin = xs.begin();
  const ValueRange view = chart.bottom.View();
  const auto first = std::lower_bound(begin, xs.end(), view.minimum);
  if (first == xs.end()) return -1;
  auto last = std::lower_bound(first, xs.end(), view.maximum);
  if (last == xs.end()) --last;

  const PixelMap& x_map = layout.x_map;
  const PixelMap& y_map = layout.y_map;
  auto pixel_of = [&](std::ptrdiff_t i) -> Pixel { return {x_map(xs[i]), y_map(ys[i])}; };

  // Pixel columns never decrease along the points, and a point or segment can only lie under the
  // mouse from the first point in its column (or the first right of it) to the first point right
  // of it: a segment under the mouse spans the mouse's column.
  const auto column_start =
      std::partition_point(first, last + 1, [&](double x) { return x_map(x) < mx; });
  const auto column_end =
      std::partition_point(column_start, last + 1, [&](double x) { return x_map(x) <= mx; });
  const std::ptrdiff_t from = column_start - begin;
  const std::ptrdiff_t to = std::min(column_end, last) - begin;

  const Pixel mouse{mx, my};
  for (std::ptrdiff_t i = from; i <= to; ++i) {
    const Pixel p = pixel_of(i);
    if (p.x == mouse.x && p.y == mouse.y) return static_cast<int>(i);
    if (i > first - begin && OnSegment(pixel_of(i - 1), p, mouse)) return static_cast<int>(i - 1);
  }
  return -1;
}

Cursor CursorUnderMouse(const Chart& chart, const ChartLayout& layout, int mx, int my) {
  for (const Series* series : chart.series) {
    if (series->cursor != Cursor::Default && HitTest(chart, layout, *series, mx, my) != -1) {
      return series->cursor;
    }
  }
  return Cursor::Default;
}

}  // namespace qta
