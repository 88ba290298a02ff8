#pragma once

#include <algorithm>
#include <vector>

namespace qta {

struct PixelPoint {
  int x;
  int y;
  friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// Reduces a polyline of whole-pixel points, fed in order, to at most four points per run of
// points in one pixel column: the first, the lowest, the highest and the last. Drawn with a
// one-pixel pen that lights both ends of every segment, it lights exactly the pixels of the full
// polyline: the segments between columns are kept as they were, and those within a column are
// vertical and together cover the column from its lowest to its highest point, as the kept ones
// do. A million points across a chart's width come down to a few thousand.
class PolylineReducer {
 public:
  explicit PolylineReducer(std::vector<PixelPoint>& out) : out_(out) {}

  void Add(PixelPoint p) {
    if (count_ > 0 && p.x == column_.first.x) {
      column_.low = std::min(column_.low, p.y);
      column_.high = std::max(column_.high, p.y);
      column_.last = p;
      ++count_;
      return;
    }
    if (count_ > 0) Flush();
    column_ = {p, p, p.y, p.y};
    ++count_;
  }

  // Writes the last column. A polyline of several points on one pixel keeps two of them, so
  // that it still draws what its segments of no length draw.
  void Finish() {
    if (count_ == 0) return;
    const bool several = count_ > 1;
    const std::size_t before = out_.size();
    Flush();
    if (several && out_.size() == before + 1 && start_ == before) out_.push_back(out_.back());
  }

 private:
  struct Column {
    PixelPoint first;
    PixelPoint last;
    int low;
    int high;
  };

  void Flush() {
    Emit(column_.first);
    // Either order of the lowest and highest covers the column between them.
    Emit({column_.first.x, column_.low});
    Emit({column_.first.x, column_.high});
    Emit(column_.last);
  }

  void Emit(PixelPoint p) {
    if (out_.size() > start_ && out_.back() == p) return;
    out_.push_back(p);
  }

  std::vector<PixelPoint>& out_;
  std::size_t start_ = out_.size();
  Column column_{};
  long count_ = 0;
};

}  // namespace qta
