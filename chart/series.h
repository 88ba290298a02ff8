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
  // Adds one point by the storage rule and returns its index.
  int Add(double x, double y, std::string_view label = {}, Color color = clNone);
  struct NewPoint {
    double x;
    double y;
  };
  // Adds many unlabelled points of one colour with exactly the result of adding them one by one,
  // in O(n log n) even when they arrive out of order.
  void AddAll(const std::vector<NewPoint>& points, Color color);

  int Count() const { return static_cast<int>(x_.size()); }
  double X(int index) const { return x_[index]; }
  double Y(int index) const { return y_[index]; }
  // The point's own colour, or the series colour where it has none.
  Color PointColor(int index) const;
  std::string_view Label(int index) const;
  const std::vector<double>& Xs() const { return x_; }
  const std::vector<double>& Ys() const { return y_; }
  // The points' own colours in index order, clNone where a point has none.
  const std::vector<Color>& OwnColors() const { return colors_; }

  // The series' mouse cursor, set by the readouts.
  Cursor cursor = Cursor::Default;

 private:
  int InsertAt(double x) const;

  std::string name_;
  SeriesKind kind_;
  Color color_;
  SeriesLook look_;
  std::vector<double> x_;
  std::vector<double> y_;
  std::vector<Color> colors_;
  std::vector<std::string> labels_;  // empty while no point has a label
};

}  // namespace qta
