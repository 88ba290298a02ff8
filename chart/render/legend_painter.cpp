/*
 * Draws a chart's legend: every entry's text is measured first to size one white, black-framed box
 * in the plot's top right corner, then each row gets the series' sample and its text. Painter
 * state is saved on entry and restored at the end, and nothing is drawn for an empty legend.
 */
#include "chart/render/legend_painter.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "chart/chart.h"
#include "chart/chart_geometry.h"
#include "chart/render/chart_style.h"
#include "chart/render/chart_text.h"
#include "chart/render/face_set.h"
#include "chart/render/series_painter.h"

namespace qta {
namespace {

constexpr int kFontHeight = 12;
constexpr int kInset = 6;         // between the plot's corner and the box
constexpr int kPadding = 4;       // inside the box
constexpr int kSampleWidth = 24;  // the sample's length
constexpr int kSampleGap = 6;     // between a sample and its text

// Used both to measure and to draw, so the measured width matches the drawn text.
QString EntryText(const LegendEntry& entry, const QPainter& painter) {
  return DrawableText(QString::fromStdString(entry.text), painter.font());
}

}  // namespace

void DrawLegend(QPainter& painter, const ChartLayout& layout,
                const std::vector<LegendEntry>& legend, const QColor& window_text,
                StrokePlace strokes) {
  if (legend.empty()) return;
  painter.save();
  const PixelRect& plot = layout.plot;
  painter.setClipRect(QRect(QPoint(plot.left, plot.top), QPoint(plot.right, plot.bottom)));
  painter.setFont(ArialFont(kFontHeight));
  const QFontMetrics metrics(painter.font());
  const int row_height = metrics.height() + 2;
  int text_width = 0;
  for (const LegendEntry& entry : legend) {
    text_width = std::max(text_width, metrics.horizontalAdvance(EntryText(entry, painter)));
  }
  // With a widest text of 50 pixels the box is 4 + 24 + 6 + 50 + 4 = 88 wide.
  const int width = kPadding + kSampleWidth + kSampleGap + text_width + kPadding;
  const int height = kPadding + row_height * static_cast<int>(legend.size()) + kPadding;
  // The + 1 puts box.right() exactly kInset pixels left of plot.right, since QRect's right is left
  // + width - 1.
  const QRect box(plot.right - kInset - width + 1, plot.top + kInset, width, height);
  painter.fillRect(box, Qt::white);
  painter.setPen(Qt::black);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(StrokeRect(box, strokes));

  int top = box.top() + kPadding;
  for (const LegendEntry& entry : legend) {
    const QRect sample(box.left() + kPadding, top, kSampleWidth, row_height);
    DrawSample(painter, *entry.series, sample, window_text, strokes);
    // DrawSample restores the painter, leaving the black frame pen; the text needs window_text set
    // again.
    painter.setPen(window_text);
    DrawChartText(painter, QRect(sample.right() + 1 + kSampleGap, top, text_width, row_height),
                  Qt::AlignLeft | Qt::AlignVCenter, EntryText(entry, painter));
    top += row_height;
  }
  painter.restore();
}

}  // namespace qta
