#include "chart/polyline_reduction.h"

#include <cmath>
#include <limits>

namespace qta {

void PolylineReducer::Flush() {
  Emit({column_.x, column_.first_y});
  // Either order of the lowest and highest covers the column between them.
  Emit({column_.x, column_.low_y});
  Emit({column_.x, column_.high_y});
  Emit({column_.x, column_.last_y});
}

void PolylineReducer::Finish() {
  if (points_ == 0) return;
  const std::size_t before = out_.size();
  Flush();
  if (points_ > 1 && start_ == before && out_.size() == before + 1) out_.push_back(out_.back());
}

namespace {

// The last index from `first` on, up to `last`, whose x lies in the column of xs[first]. The
// search starts where a column of `hint` points would end (along a sweep, columns hold about as
// many points as the one before), gallops from there and ends by bisection, so it touches few
// places of the x values, which are otherwise not read.
std::size_t ColumnEnd(const std::vector<double>& xs, std::size_t first, std::size_t last,
                      const PixelMap& x_map, std::size_t hint) {
  const int column = x_map(xs[first]);
  auto in_column = [&](std::size_t i) { return x_map(xs[i]) <= column; };
  const std::size_t guess = first + std::min(std::max<std::size_t>(hint, 1) - 1, last - first);
  std::size_t inside = first;      // known to lie in the column
  std::size_t outside = last + 1;  // known to lie past it, or past the end
  std::size_t step = 1;
  if (in_column(guess)) {
    inside = guess;
    while (step <= last - inside && in_column(inside + step)) {
      inside += step;
      step *= 2;
    }
    outside = std::min(inside + step, last + 1);
  } else {
    outside = guess;
    while (step < outside - first && !in_column(outside - step)) {
      outside -= step;
      step *= 2;
    }
    inside = step < outside - first ? outside - step : first;
  }
  while (outside - inside > 1) {
    const std::size_t middle = inside + (outside - inside) / 2;
    if (in_column(middle)) {
      inside = middle;
    } else {
      outside = middle;
    }
  }
  return inside;
}

struct Extent {
  double low;
  double high;
  bool not_finite;  // a NaN or an infinity among them: the slow path takes it
};

// The least and greatest of ys[first..last], in four independent lanes so that the loop runs
// in vector registers. A NaN is passed over by the comparisons; it and any infinity show in the
// probe sum.
Extent ExtentOf(const std::vector<double>& ys, std::size_t first, std::size_t last) {
  constexpr int kLanes = 4;
  constexpr double kInf = std::numeric_limits<double>::infinity();
  double low[kLanes] = {kInf, kInf, kInf, kInf};
  double high[kLanes] = {-kInf, -kInf, -kInf, -kInf};
  double probe[kLanes] = {0, 0, 0, 0};
  const double* y = ys.data();
  std::size_t i = first;
  for (; i + kLanes - 1 <= last; i += kLanes) {
    for (int lane = 0; lane < kLanes; ++lane) {
      const double v = y[i + lane];
      low[lane] = v < low[lane] ? v : low[lane];
      high[lane] = high[lane] < v ? v : high[lane];
      probe[lane] += v * 0.0;
    }
  }
  for (; i <= last; ++i) {
    low[0] = y[i] < low[0] ? y[i] : low[0];
    high[0] = high[0] < y[i] ? y[i] : high[0];
    probe[0] += y[i] * 0.0;
  }
  Extent extent{low[0], high[0], false};
  for (int lane = 0; lane < kLanes; ++lane) {
    extent.low = std::min(extent.low, low[lane]);
    extent.high = std::max(extent.high, high[lane]);
    extent.not_finite |= probe[lane] != 0;  // NaN compares unequal to 0
  }
  return extent;
}

}  // namespace

void ReduceCurve(const std::vector<double>& xs, const std::vector<double>& ys, std::size_t from,
                 std::size_t to, const PixelMap& x_map, const PixelMap& y_map,
                 std::vector<PixelPoint>& out) {
  PolylineReducer reducer(out);
  std::size_t hint = 1;
  for (std::size_t first = from; first <= to;) {
    const std::size_t last = ColumnEnd(xs, first, to, x_map, hint);
    hint = last - first + 1;
    const int x = x_map(xs[first]);
    const Extent extent = ExtentOf(ys, first, last);
    if (extent.not_finite) {
      // A y that is no number has a pixel of its own (far off the plot) but no place in the order.
      for (std::size_t i = first; i <= last; ++i) reducer.Add({x, y_map(ys[i])});
    } else {
      const int a = y_map(extent.low);
      const int b = y_map(extent.high);
      reducer.AddColumn({x, y_map(ys[first]), std::min(a, b), std::max(a, b), y_map(ys[last])},
                        last - first + 1);
    }
    first = last + 1;
  }
  reducer.Finish();
}

}  // namespace qta
