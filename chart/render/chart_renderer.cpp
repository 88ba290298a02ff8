/*
 * DrawChart lays the chart out once and paints it in a fixed order (white ground, frame, grid,
 * axis texts, series, legend) within a save/restore, so the painter's render hints and pen come
 * back unchanged. ChartImage makes an RGB32 image whose sides are the chart's sides, held to
 * 1..kMaxChartSide, times the scale. It then draws the chart into it scaled, and ChartPng encodes
 * that image.
 */
#include "chart/render/chart_renderer.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cstdint>

#include "chart/chart.h"
#include "chart/chart_geometry.h"
#include "chart/render/axis_painter.h"
#include "chart/render/legend_painter.h"
#include "chart/render/png_encoder.h"
#include "chart/render/series_painter.h"

namespace qta {
namespace {

// The 2-pixel frame just outside the plot rectangle.
void DrawFrame(QPainter& painter, const PixelRect& plot) {
  // The top and bottom bands span the full outer width so they cover the corners; the side bands
  // take only the plot's height, so no pixel is filled twice.
  const int outer_left = plot.left - kFrameWidth;
  const int outer_width = plot.Width() + 2 * kFrameWidth;
  painter.fillRect(outer_left, plot.top - kFrameWidth, outer_width, kFrameWidth, Qt::black);
  painter.fillRect(outer_left, plot.bottom + 1, outer_width, kFrameWidth, Qt::black);
  painter.fillRect(outer_left, plot.top, kFrameWidth, plot.Height(), Qt::black);
  painter.fillRect(plot.right + 1, plot.top, kFrameWidth, plot.Height(), Qt::black);
}

// Fine dots, every second pixel from the plot's top or left edge, at the labels' pixels. A label
// on an edge of the plot gets none: the frame stands there.
void DrawGrid(QPainter& painter, const ChartLayout& layout, StrokePlace strokes) {
  const PixelRect& plot = layout.plot;
  QPolygonF dots;
  for (const AxisLabel& label : layout.bottom_labels) {
    if (label.pixel <= plot.left || label.pixel >= plot.right) continue;
    // Dots start at the plot's top and step by two, so the bottom row gets one only when its
    // distance from the top is even: top 20, bottom 25 gives 20, 22, 24.
    for (int y = plot.top; y <= plot.bottom; y += 2) {
      dots.append(StrokePoint(QPoint(label.pixel, y), strokes));
    }
  }
  for (const AxisLabel& label : layout.left_labels) {
    if (label.pixel <= plot.top || label.pixel >= plot.bottom) continue;
    for (int x = plot.left; x <= plot.right; x += 2) {
      dots.append(StrokePoint(QPoint(x, label.pixel), strokes));
    }
  }
  painter.setPen(QPen(Qt::black, 1));
  // All dots go in one call with a one-pixel pen; under PixelMiddle each sits half a pixel in, on
  // its pixel's centre.
  painter.drawPoints(dots);
}

}  // namespace

void DrawChart(QPainter& painter, const Chart& chart, const QColor& window_text,
               StrokePlace strokes) {
  const ChartLayout& layout = LayOut(chart);
  painter.save();
  // Aliased drawing keeps fills and one-pixel strokes on whole pixels; only text is smoothed.
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.fillRect(0, 0, chart.width, chart.height, Qt::white);
  DrawFrame(painter, layout.plot);
  DrawGrid(painter, layout, strokes);
  DrawAxes(painter, chart, layout);
  for (const Series* series : chart.series) {
    if (series->Kind() != SeriesKind::ReadoutMarker) {
      DrawSeries(painter, layout, *series, window_text, strokes);
    }
  }
  DrawLegend(painter, layout, chart.legend, window_text, strokes);
  painter.restore();
}

QImage ChartImage(const Chart& chart, int scale) {
  // The product is taken in 64 bits and capped at INT32_MAX, so a huge scale cannot overflow int:
  // width 0 at scale 3 gives a side of 1 × 3 = 3.
  const auto side = [scale](int pixels) {
    return static_cast<int>(std::min<std::int64_t>(
        std::int64_t{std::clamp(pixels, 1, kMaxChartSide)} * std::max(scale, 1), INT32_MAX));
  };
  QImage image(side(chart.width), side(chart.height), QImage::Format_RGB32);
  // A null image goes back unpainted, because no painter can open on it.
  if (image.isNull()) return image;
  // The chart paints its whole area first; only a chart of no area leaves the picture to fill.
  if (chart.width < 1 || chart.height < 1) image.fill(Qt::white);
  QPainter painter(&image);
  painter.scale(scale, scale);
  // A scale above 1 makes each chart pixel several image pixels, so strokes run through pixel
  // middles.
  DrawChart(painter, chart, Qt::black,
            scale > 1 ? StrokePlace::PixelMiddle : StrokePlace::PixelCorner);
  return image;
}

std::string ChartPng(const Chart& chart, int scale) { return EncodePng(ChartImage(chart, scale)); }

}  // namespace qta
