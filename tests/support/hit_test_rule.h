#pragma once

#include <algorithm>
#include <cstdlib>

#include "chart/chart.h"
#include "chart/chart_layout.h"

namespace qta::test {

// The hit test's rule as written, to check the chart's against: every point taken, in index
// order, first match wins. The points taken are those of the horizontal view, mapped by the
// view's pixel maps of `layout`.
inline bool OnSegmentByRule(long long ax, long long ay, long long bx, long long by, long long mx,
                            long long my) {
  const long long dx = bx - ax, dy = by - ay;
  if (std::llabs((mx - ax) * dy - (my - ay) * dx) >= std::max(std::llabs(dx), std::llabs(dy))) {
    return false;
  }
  if (dx != 0 && (mx < std::min(ax, bx) || mx > std::max(ax, bx))) return false;
  if (dy != 0 && (my < std::min(ay, by) || my > std::max(ay, by))) return false;
  return true;
}

inline int LinearHitTest(const ChartLayout& layout, const Chart& chart, const Series& s, int mx,
                         int my) {
  const ValueRange view = chart.bottom.View();
  int first = 0;
  while (first < s.Count() && s.X(first) < view.minimum) ++first;
  if (first == s.Count()) return -1;
  int last = first;
  while (last < s.Count() - 1 && s.X(last) < view.maximum) ++last;
  for (int i = first; i <= last; ++i) {
    const int x = layout.x_map(s.X(i)), y = layout.y_map(s.Y(i));
    if (x == mx && y == my) return i;
    if (i > first &&
        OnSegmentByRule(layout.x_map(s.X(i - 1)), layout.y_map(s.Y(i - 1)), x, y, mx, my)) {
      return i - 1;
    }
  }
  return -1;
}

}  // namespace qta::test
