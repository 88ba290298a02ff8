#include "chart/render/axis_painter.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "chart/chart.h"
#include "chart/chart_geometry.h"
#include "chart/render/chart_style.h"
#include "chart/render/chart_text.h"
#include "chart/render/face_set.h"
#include "chart/text_fit.h"

namespace qta {
namespace {

constexpr int kLabelFontHeight = 12;
constexpr int kBottomTitleFontHeight = 16;
constexpr int kLeftTitleFontHeight = 14;
// Blank pixels at least between the vertical title and the left labels.
constexpr int kTitleClearance = 4;

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

// Where a title's ink goes, in the title's own coordinates: x along its reading direction, y
// across it (downwards for a title read from left to right). The ink is centred on the centres
// and kept within the rooms.
struct TitlePlace {
  int along_centre, along_low, along_high;
  int across_centre, across_low, across_high;
};

// A title as it is drawn: the text shown (cut where it is too long), its ink's extent and where
// the ink's top left corner goes.
struct PlacedTitle {
  QString shown;
  QRect ink;
  int left = 0;
  int top = 0;
};

PlacedTitle PlaceTitle(const QString& text, const QFont& font, const TitlePlace& place) {
  const QFontMetrics metrics(font);
  const QString drawable = DrawableText(text, font);
  PlacedTitle title{drawable, metrics.tightBoundingRect(drawable)};
  const int room = place.along_high - place.along_low + 1;
  if (title.ink.width() > room) {
    title.shown = metrics.elidedText(drawable, Qt::ElideRight, room);
    title.ink = metrics.tightBoundingRect(title.shown);
  }
  title.left =
      CentredStart(place.along_centre, title.ink.width(), place.along_low, place.along_high);
  title.top =
      CentredStart(place.across_centre, title.ink.height(), place.across_low, place.across_high);
  return title;
}

void DrawTitle(QPainter& painter, const QString& text, const QFont& font, const TitlePlace& place) {
  const PlacedTitle title = PlaceTitle(text, font, place);
  painter.setFont(font);
  DrawChartText(painter, QPointF(title.left - title.ink.left(), title.top - title.ink.top()),
                title.shown);
}

// The horizontal title under the middle of the axis, free to use the chart's width.
TitlePlace BottomTitlePlace(const Chart& chart, const ChartLayout& layout) {
  const int width = std::clamp(chart.width, 0, kMaxChartSide);
  const int height = std::clamp(chart.height, 0, kMaxChartSide);
  const PixelRect& plot = layout.plot;
  const PixelRect& bottom = layout.bottom_title;
  return {(plot.left + plot.right) / 2,
          kTextGap,
          width - 1 - kTextGap,
          (bottom.top + bottom.bottom) / 2,
          layout.bottom_label_top + kLabelLineHeight,
          height - 1};
}

// The bottom labels centred on their pixels, the end ones moved inward at the picture's edges.
void DrawBottomLabels(QPainter& painter, const ChartLayout& layout, int width) {
  const QFontMetrics metrics(painter.font());
  for (const AxisLabel& label : layout.bottom_labels) {
    painter.fillRect(label.pixel, layout.tick_top, 1, kTickLength, Qt::black);
    const QString text = Utf8(label.text);
    const int advance = metrics.horizontalAdvance(text);
    const QRect box(CentredStart(label.pixel, advance, 0, width - 1), layout.bottom_label_top,
                    advance, kLabelLineHeight);
    DrawChartText(painter, box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, text);
  }
}

// The left labels, right-aligned beside the frame; returns the leftmost column they take.
int DrawLeftLabels(QPainter& painter, const ChartLayout& layout) {
  const QFontMetrics metrics(painter.font());
  int leftmost = layout.left_label_right + 1;
  for (const AxisLabel& label : layout.left_labels) {
    const QString text = Utf8(label.text);
    const int advance = metrics.horizontalAdvance(text);
    const QRect box(layout.left_label_right - advance + 1, label.pixel - kLabelLineHeight / 2,
                    advance, kLabelLineHeight);
    DrawChartText(painter, box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, text);
    leftmost = std::min(leftmost, box.left());
  }
  return leftmost;
}

}  // namespace

void DrawAxes(QPainter& painter, const Chart& chart, const ChartLayout& layout) {
  const int width = std::clamp(chart.width, 0, kMaxChartSide);
  const int height = std::clamp(chart.height, 0, kMaxChartSide);
  const PixelRect& plot = layout.plot;
  painter.setPen(Qt::black);
  painter.setFont(ArialFont(kLabelFontHeight, true));
  DrawBottomLabels(painter, layout, width);
  const int labels_left = DrawLeftLabels(painter, layout);

  DrawTitle(painter, Utf8(chart.bottom.title), ArialFont(kBottomTitleFontHeight),
            BottomTitlePlace(chart, layout));

  // The vertical title reads upwards: turned a quarter to the left, its x runs up the picture
  // (the negated row) and its y to the right, towards the labels.
  const PixelRect& left = layout.left_title;
  painter.save();
  painter.rotate(-90);
  DrawTitle(painter, Utf8(chart.left.title), ArialFont(kLeftTitleFontHeight),
            {-(plot.top + plot.bottom) / 2, -(height - 1 - kTextGap), -kTextGap,
             (left.left + left.right) / 2, 0, labels_left - kTitleClearance - 1});
  painter.restore();
}

int BottomTitleEnd(const Chart& chart, const ChartLayout& layout) {
  const PlacedTitle title = PlaceTitle(Utf8(chart.bottom.title), ArialFont(kBottomTitleFontHeight),
                                       BottomTitlePlace(chart, layout));
  return title.left + title.ink.width() - 1;
}

}  // namespace qta
