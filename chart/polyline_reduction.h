#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "chart/pixel_map.h"

namespace qta {

struct PixelPoint {
  int x;
  int y;
  friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// What a run of consecutive points in one pixel column draws: the first and the last point and
// the lowest and highest row between them.
struct ColumnSpan {
  int x;
  int first_y;
  int low_y;
  int high_y;
  int last_y;
};

// Reduces a polyline of whole-pixel points, fed in order, to at most four points per run of
// points in one pixel column: the first, the lowest, the highest and the last. Drawn with a
// one-pixel pen that lights both ends of every segment, it lights exactly the pixels of the full
// polyline: the segments between columns are kept as they were, and those within a column are
// vertical and together cover the column from its lowest to its highest point, as the kept ones
// do. A million points across a chart's width come down to a few thousand.
class PolylineReducer {
 public:
  explicit PolylineReducer(std::vector<PixelPoint>& out) : out_(out), start_(out.size()) {}

  void Add(PixelPoint p) {
    if (points_ > 0 && p.x == column_.x) {
      column_.low_y = std::min(column_.low_y, p.y);
      column_.high_y = std::max(column_.high_y, p.y);
      column_.last_y = p.y;
      ++points_;
      return;
    }
    AddColumn({p.x, p.y, p.y, p.y, p.y}, 1);
  }

  // A whole run of `points` points in a column other than the last one added.
  void AddColumn(const ColumnSpan& span, std::size_t points) {
    if (points_ > 0) Flush();
    column_ = span;
    points_ += points;
  }

  // Writes the last column. A polyline of several points on one pixel keeps two of them, so
  // that it still draws what its segments of no length draw.
  void Finish();

 private:
  void Flush();
  void Emit(PixelPoint p) {
    if (out_.size() > start_ && out_.back() == p) return;
    out_.push_back(p);
  }

  std::vector<PixelPoint>& out_;
  std::size_t start_;
  ColumnSpan column_{};
  std::size_t points_ = 0;
};

// The reduced polyline of points from..to (inclusive) of a curve with ascending x, mapped
// through the two maps; appended to `out`. It equals feeding every mapped point to a
// PolylineReducer, but finds each column's end by searching the ascending x and takes its
// lowest and highest row from the extreme y values, which the monotone map keeps in order.
void ReduceCurve(const std::vector<double>& xs, const std::vector<double>& ys, std::size_t from,
                 std::size_t to, const PixelMap& x_map, const PixelMap& y_map,
                 std::vector<PixelPoint>& out);

}  // namespace qta
