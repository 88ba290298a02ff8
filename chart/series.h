#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "chart/color.h"

namespace qta {

enum class SeriesKind {
  Line,             // points joined in index order, no symbols, no labels
  ReadoutMarker,    // symbols only (the readout's triangle)
  ResonanceMarker,  // symbols with their label drawn as a mark joined by a connector
};

enum class SymbolShape { None, DownTriangle, Diamond };

enum class Cursor { Default, Arrow, Hand };

// How a point series draws its symbols and marks, and whether a line series is dashed.
struct SeriesLook {
  SymbolShape symbol = SymbolShape::None;
  int half_width = 0;  // extent to each side of the point, in pixels
  int half_height = 0;
  Color symbol_fill = clNone;
  Color symbol_outline = clBlack;
  // Marks of a resonance marker series.
  Color mark_text = clRed;
  Color mark_back = clWhite;
  Color mark_frame = clWhite;
  int mark_font_height = 11;  // pixels, Arial
  bool connector_dotted = false;
  int connector_length = 5;
  bool marks_clipped = true;
  bool dashed = false;  // a line series drawn with a dashed pen
};

// One series of a chart. Points are kept in ascending order of x: a point whose x is not less
// than the last x is appended, any other is inserted directly after the last point whose x is
// not greater than its own, so points of equal x keep the order in which they were added.
class Series {
 public:
  Series(std::string name, SeriesKind kind, Color color, SeriesLook look = {});
  Series(const Series&) = delete;
  Series& operator=(const Series&) = delete;

  const std::string& Name() const { return name_; }
  SeriesKind Kind() const { return kind_; }
  Color SeriesColor() const { return color_; }
  const SeriesLook& Look() const { return look_; }

  void Clear();
  // Exchanges the points with those of `other`; everything else of both stays.
  void SwapPoints(Series& other);
  // Adds one point by the storage rule and returns its index.
  int Add(double x, double y, std::string_view label = {}, Color color = clNone);
  struct NewPoint {
    double x;
    double y;
  };
  // Adds many unlabelled points of one colour with exactly the result of adding them one by one,
  // in O(n log n) even when they arrive out of order.
  void AddAll(const std::vector<NewPoint>& points, Color color);
  // The same for points made as they are read: `fill` is called with a function that takes the
  // x and y of each. When `fill` throws, none of its points is kept.
  template <typename Fill>
  void AddAll(Color color, Fill&& fill);

  int Count() const { return static_cast<int>(x_.size()); }
  // Makes room for `more` points, so that adding them moves none.
  void Reserve(std::size_t more);
  double X(int index) const { return x_[index]; }
  double Y(int index) const { return y_[index]; }
  // The point's own colour, or the series colour where it has none.
  Color PointColor(int index) const;
  // The point's own colour, clNone where it has none.
  Color OwnColor(int index) const;
  std::string_view Label(int index) const;
  const std::vector<double>& Xs() const { return x_; }
  const std::vector<double>& Ys() const { return y_; }

  // The series' mouse cursor, set by the readouts.
  Cursor cursor = Cursor::Default;

 private:
  int InsertAt(double x) const;
  // Gives the points from `first` on, appended in any order, their place by the storage rule.
  void Settle(std::size_t first);
  void Truncate(std::size_t count);
  void Append(double x, double y);
  // Gives every point its own entry in colors_, from the one colour they shared.
  void SpreadColors();

  std::string name_;
  SeriesKind kind_;
  Color color_;
  SeriesLook look_;
  std::vector<double> x_;
  std::vector<double> y_;
  // The points' own colours: one for them all while they all have the same (a curve read from a
  // file), else one per point in colors_.
  Color shared_color_ = clNone;
  std::vector<Color> colors_;
  std::vector<std::string> labels_;  // empty while no point has a label
};

inline void Series::Append(double x, double y) {
  x_.push_back(x);
  y_.push_back(y);
}

template <typename Fill>
void Series::AddAll(Color color, Fill&& fill) {
  const std::size_t first = x_.size();
  if (colors_.empty() && first > 0 && color != shared_color_) SpreadColors();
  if (first == 0) shared_color_ = color;
  try {
    fill([this, color](double x, double y) {
      Append(x, y);
      if (!colors_.empty()) colors_.push_back(color);
    });
  } catch (...) {
    Truncate(first);
    throw;
  }
  Settle(first);
}

}  // namespace qta
