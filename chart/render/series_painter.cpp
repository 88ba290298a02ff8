#include "chart/render/series_painter.h"

#include <QFontMetrics>
#include <QLine>
#include <QPainter>
#include <QPolygon>
#include <QVector>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "chart/chart_geometry.h"
#include "chart/polyline_reduction.h"
#include "chart/render/chart_style.h"
#include "chart/render/chart_text.h"
#include "chart/render/face_set.h"
#include "chart/series.h"
#include "chart/text_fit.h"

namespace qta {
namespace {

constexpr int kMarkPadding = 2;  // between a mark's text and its box

QRect ToQRect(const PixelRect& r) {
  return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
}

// A pen of one chart pixel that lights both ends of every segment, so that the segments of a
// reduced curve light the pixels of all the curve's segments (what the polyline reduction relies
// on). At one device pixel to the chart pixel it draws as a cosmetic one-pixel pen does; on a
// scaled painter it grows with the scale.
QPen CurvePen(const QColor& color) {
  QPen pen(color, 1);
  pen.setCapStyle(Qt::SquareCap);
  return pen;
}

// A colour's four bytes as one number, for a quick scan along a million points.
std::uint32_t BitsOf(Color color) {
  static_assert(sizeof(Color) == sizeof(std::uint32_t));
  return std::bit_cast<std::uint32_t>(color);
}

// The pen of a line series' segments in `color`.
QPen LinePen(const Series& series, const QColor& color) {
  QPen pen = CurvePen(color);
  if (series.Look().dashed) pen.setStyle(Qt::DashLine);
  return pen;
}

// The segments between the points, each drawn on its own: where a polyline turns back at the end
// of a steep segment, Qt lights one pixel past that end, which the segment alone does not. A
// dashed line goes as one polyline, so that its pattern runs on along it.
void DrawPolyline(QPainter& painter, const std::vector<PixelPoint>& points, const QPen& pen,
                  StrokePlace strokes) {
  const auto stroke_point = [strokes](const PixelPoint& p) {
    return StrokePoint(QPoint(p.x, p.y), strokes);
  };
  painter.setPen(pen);
  if (pen.style() != Qt::SolidLine) {
    QPolygonF polygon;
    polygon.reserve(static_cast<int>(points.size()));
    for (const PixelPoint& p : points) polygon.append(stroke_point(p));
    painter.drawPolyline(polygon);
    return;
  }
  QVector<QLineF> lines;
  lines.reserve(static_cast<qsizetype>(points.size()));
  for (std::size_t i = 1; i < points.size(); ++i) {
    lines.append(QLineF(stroke_point(points[i - 1]), stroke_point(points[i])));
  }
  painter.drawLines(lines);
}

// Only the points from the last one left of the plot to the first one right of it can light a
// pixel of the plot; the x values ascend, so both are found by bisection.
void DrawLine(QPainter& painter, const ChartLayout& layout, const Series& series,
              const QColor& window_text, StrokePlace strokes) {
  const std::vector<double>& xs = series.Xs();
  if (xs.size() < 2) return;
  const PixelMap& x_map = layout.x_map;
  const auto start = std::partition_point(xs.begin(), xs.end(),
                                          [&](double x) { return x_map(x) < layout.plot.left; });
  const auto stop = std::partition_point(start, xs.end(),
                                         [&](double x) { return x_map(x) <= layout.plot.right; });
  const std::size_t from = std::max<std::ptrdiff_t>(start - xs.begin() - 1, 0);
  const std::size_t to = std::min<std::size_t>(stop - xs.begin(), xs.size() - 1);

  // Segment i runs from point i - 1 to point i in the colour of point i; each run of segments
  // whose end points share their own colour is drawn as one reduced polyline, in index order.
  const auto own = [&series](std::size_t i) {
    return BitsOf(series.OwnColor(static_cast<int>(i)));
  };
  std::vector<PixelPoint> points;
  for (std::size_t first = from + 1; first <= to;) {
    const std::uint32_t colour = own(first);
    std::size_t end = first + 1;
    while (end <= to && own(end) == colour) ++end;
    points.clear();
    ReduceCurve(xs, series.Ys(), first - 1, end - 1, x_map, layout.y_map, points);
    DrawPolyline(painter, points,
                 LinePen(series, ToQColor(series.PointColor(static_cast<int>(first)), window_text)),
                 strokes);
    first = end;
  }
}

QPolygon SymbolShapeAt(const SeriesLook& look, QPoint p) {
  const int w = look.half_width;
  const int h = look.half_height;
  switch (look.symbol) {
    case SymbolShape::DownTriangle:
      return QPolygon({p + QPoint(-w, -h), p + QPoint(w, -h), p + QPoint(0, h)});
    case SymbolShape::Diamond:
      return QPolygon({p + QPoint(0, -h), p + QPoint(w, 0), p + QPoint(0, h), p + QPoint(-w, 0)});
    case SymbolShape::None:
      break;
  }
  return {};
}

// The mark: the label in its box standing above the symbol, joined to it by a connector from the
// top of the symbol upwards. Near the plot's left, right or top edge the box moves inward to stay
// within the plot, so that neither the clip nor the frame cuts digits off the numbers it shows;
// a box moved down at the top shortens its connector, and one that would then cover the symbol
// stands beside it instead.
void DrawMark(QPainter& painter, const SeriesLook& look, QPoint p, const QString& text,
              const PixelRect& plot, StrokePlace strokes) {
  painter.setFont(ArialFont(look.mark_font_height));
  const QFontMetrics metrics(painter.font());
  const QString shown = DrawableText(text, painter.font());
  const int width = metrics.horizontalAdvance(shown) + 2 * kMarkPadding;
  const int height = metrics.height() + kMarkPadding;
  const int connector_bottom = p.y() - look.half_height - 1;
  const int connector_top = connector_bottom - look.connector_length + 1;
  QRect box(CentredStart(p.x(), width, plot.left, plot.right),
            std::max(connector_top - height, plot.top), width, height);
  if (box.bottom() >= p.y() - look.half_height) {
    // No room above the symbol: the box stands beside it, on its right where the plot allows.
    const int right_of = p.x() + look.half_width + kMarkPadding;
    const int left_of = p.x() - look.half_width - kMarkPadding - width + 1;
    box.moveLeft(right_of + width - 1 <= plot.right ? right_of : std::max(left_of, plot.left));
    box.moveTop(std::max(p.y() - height / 2, plot.top));
  }

  painter.setPen(Qt::NoPen);
  const QColor connector = ToQColor(look.symbol_outline, Qt::black);
  for (int y = connector_bottom; y > box.bottom(); --y) {
    if (!look.connector_dotted || (connector_bottom - y) % 2 == 0) {
      painter.fillRect(p.x(), y, 1, 1, connector);
    }
  }
  painter.fillRect(box, ToQColor(look.mark_back, Qt::white));
  painter.setPen(ToQColor(look.mark_frame, Qt::white));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(StrokeRect(box, strokes));
  painter.setPen(ToQColor(look.mark_text, Qt::black));
  DrawChartText(painter, box, Qt::AlignCenter, shown);
}

bool Inside(const PixelRect& r, QPoint p) {
  return p.x() >= r.left && p.x() <= r.right && p.y() >= r.top && p.y() <= r.bottom;
}

void DrawPoints(QPainter& painter, const ChartLayout& layout, const Series& series,
                const QColor& window_text, StrokePlace strokes) {
  const SeriesLook& look = series.Look();
  const QRect plot = ToQRect(layout.plot);
  for (int i = 0; i < series.Count(); ++i) {
    const QPoint p(layout.x_map(series.X(i)), layout.y_map(series.Y(i)));
    if (!Inside(layout.plot, p)) continue;
    const Color fill =
        look.symbol_fill.kind != Color::Kind::None ? look.symbol_fill : series.PointColor(i);
    painter.setClipRect(plot);
    painter.setPen(CurvePen(ToQColor(look.symbol_outline, window_text)));
    painter.setBrush(ToQColor(fill, window_text));
    painter.drawPolygon(StrokePolygon(SymbolShapeAt(look, p), strokes));

    if (series.Kind() != SeriesKind::ResonanceMarker || series.Label(i).empty()) continue;
    if (look.marks_clipped) {
      painter.setClipRect(plot);
    } else {
      painter.setClipping(false);
    }
    const std::string_view label = series.Label(i);
    DrawMark(painter, look, p,
             QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size())), layout.plot,
             strokes);
  }
}

}  // namespace

void DrawSample(QPainter& painter, const Series& series, const QRect& box,
                const QColor& window_text, StrokePlace strokes) {
  painter.save();
  const QColor color = ToQColor(series.SeriesColor(), window_text);
  const QPoint centre = box.center();
  if (series.Kind() == SeriesKind::Line) {
    painter.setPen(LinePen(series, color));
    painter.drawLine(StrokePoint(QPoint(box.left(), centre.y()), strokes),
                     StrokePoint(QPoint(box.right(), centre.y()), strokes));
  } else {
    const SeriesLook& look = series.Look();
    const Color fill =
        look.symbol_fill.kind != Color::Kind::None ? look.symbol_fill : series.SeriesColor();
    painter.setPen(CurvePen(ToQColor(look.symbol_outline, window_text)));
    painter.setBrush(ToQColor(fill, window_text));
    painter.drawPolygon(StrokePolygon(SymbolShapeAt(look, centre), strokes));
  }
  painter.restore();
}

void DrawSeries(QPainter& painter, const ChartLayout& layout, const Series& series,
                const QColor& window_text, StrokePlace strokes) {
  painter.save();
  painter.setClipRect(ToQRect(layout.plot));
  if (series.Kind() == SeriesKind::Line) {
    DrawLine(painter, layout, series, window_text, strokes);
  } else {
    DrawPoints(painter, layout, series, window_text, strokes);
  }
  painter.restore();
}

}  // namespace qta
