/*
 * Stores a series' points as parallel vectors of x, y, own colour and label, kept in ascending x.
 * Colours and labels stay empty until a point needs one, with shared_color_ standing in for every
 * point's colour until then. Add inserts one point in its place, and Settle reorders points
 * appended in bulk, moving every vector alike.
 */
#include "chart/series.h"

#include <algorithm>
#include <numeric>

namespace qta {

Series::Series(std::string name, SeriesKind kind, Color color, SeriesLook look)
    : name_(std::move(name)), kind_(kind), color_(color), look_(look) {}

void Series::Clear() {
  x_.clear();
  y_.clear();
  shared_color_ = clNone;
  colors_.clear();
  labels_.clear();
}

void Series::SwapPoints(Series& other) {
  x_.swap(other.x_);
  y_.swap(other.y_);
  std::swap(shared_color_, other.shared_color_);
  colors_.swap(other.colors_);
  labels_.swap(other.labels_);
}

int Series::InsertAt(double x) const {
  // Appending skips the search; upper_bound puts a point after all points of equal x, so x 2 into
  // [1, 2, 3] goes to index 2.
  if (x_.empty() || x >= x_.back()) return Count();
  return static_cast<int>(std::upper_bound(x_.begin(), x_.end(), x) - x_.begin());
}

int Series::Add(double x, double y, std::string_view label, Color color) {
  const int at = InsertAt(x);
  if (x_.empty()) shared_color_ = color;
  // A point whose colour differs from the shared one first gives every existing point its own
  // entry, e.g. [clNone, clNone] before a red point goes in.
  if (colors_.empty() && color != shared_color_) SpreadColors();
  x_.insert(x_.begin() + at, x);
  y_.insert(y_.begin() + at, y);
  if (!colors_.empty()) colors_.insert(colors_.begin() + at, color);
  // Labels are kept for every point once any point has one.
  if (!label.empty() || !labels_.empty()) {
    // x_ already holds the new point, so this pads the earlier points with empty labels.
    labels_.resize(x_.size() - 1);
    labels_.insert(labels_.begin() + at, std::string(label));
  }
  return at;
}

void Series::AddAll(const std::vector<NewPoint>& points, Color color) {
  Reserve(points.size());
  AddAll(color, [&points](auto add) {
    for (const NewPoint& p : points) add(p.x, p.y);
  });
}

void Series::Reserve(std::size_t more) {
  x_.reserve(x_.size() + more);
  y_.reserve(y_.size() + more);
}

void Series::Truncate(std::size_t count) {
  x_.resize(count);
  y_.resize(count);
  if (!colors_.empty()) colors_.resize(count);
}

void Series::SpreadColors() { colors_.assign(x_.size(), shared_color_); }

void Series::Settle(std::size_t first) {
  if (!labels_.empty()) labels_.resize(x_.size());
  // Only the points from `first` on and their join with the point before are checked: old [1, 3]
  // with 2 appended fails at the join and sorts to [1, 2, 3].
  const bool in_order = std::is_sorted(x_.begin() + static_cast<std::ptrdiff_t>(first), x_.end()) &&
                        (first == 0 || first == x_.size() || x_[first] >= x_[first - 1]);
  if (in_order) return;

  // A stable sort of the old points followed by the new ones gives the order of adding them
  // one by one: ascending x, and for equal x the order of adding.
  std::vector<std::size_t> order(x_.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [this](std::size_t a, std::size_t b) { return x_[a] < x_[b]; });
  auto permute = [&order](auto& values) {
    std::remove_reference_t<decltype(values)> sorted;
    sorted.reserve(values.size());
    for (std::size_t i : order) sorted.push_back(std::move(values[i]));
    values = std::move(sorted);
  };
  permute(x_);
  permute(y_);
  if (!colors_.empty()) permute(colors_);
  if (!labels_.empty()) permute(labels_);
}

Color Series::OwnColor(int index) const { return colors_.empty() ? shared_color_ : colors_[index]; }

Color Series::PointColor(int index) const {
  const Color own = OwnColor(index);
  return own.kind == Color::Kind::None ? color_ : own;
}

std::string_view Series::Label(int index) const {
  return labels_.empty() ? std::string_view{} : std::string_view{labels_[index]};
}

}  // namespace qta
