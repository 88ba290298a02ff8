#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <random>
#include <vector>

#include "chart/chart_geometry.h"
#include "chart/render/chart_renderer.h"
#include "chart/render/chart_style.h"
#include "chart/render/series_painter.h"
#include "chart/series_looks.h"
#include "support/gui_app.h"

namespace qta {
namespace {

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kGreen = qRgb(0, 128, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kYellow = qRgb(255, 255, 0);

// A sweep chart at 640 x 400 with a resonance marker, a curve and a readout marker, drawn in the
// viewer's order.
class ChartRender : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::EnsureGuiApplication(); }

  ChartRender() {
    chart.series = {&marks, &curve, &readout};
    layout = LayOut(chart);
  }

  // The chart's picture, and the readout over it as the window draws it.
  QImage Draw(const QColor& window_text = Qt::black) {
    QImage image(chart.width, chart.height, QImage::Format_RGB32);
    image.fill(Qt::red);  // the chart paints its own white background
    QPainter painter(&image);
    DrawChart(painter, chart, window_text);
    DrawSeries(painter, layout, readout, window_text);
    return image;
  }
  QPoint At(double x, double y) const { return {layout.x_map(x), layout.y_map(y)}; }
  QRect Plot() const {
    return QRect(QPoint(layout.plot.left, layout.plot.top),
                 QPoint(layout.plot.right, layout.plot.bottom));
  }
  // Whether a pixel of the area is as `wanted` says.
  template <typename Wanted>
  static bool AnyPixelWhere(const QImage& image, const QRect& area, Wanted wanted) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) {
        if (image.rect().contains(x, y) && wanted(image.pixel(x, y))) return true;
      }
    }
    return false;
  }
  static bool AnyPixel(const QImage& image, const QRect& area, QRgb colour) {
    return AnyPixelWhere(image, area, [colour](QRgb c) { return c == colour; });
  }
  // Red text: its antialiased pixels are red mixed with the white around it.
  static bool Reddish(QRgb c) { return qRed(c) > qGreen(c) + 60; }

  Chart chart{"Chart_Scan", Axis(2000, 8000, 1000, "####", "r/Minute（时效前扫频曲线）"),
              Axis(0, 25, 5, "##.##", "加速度 G")};
  Series marks{"Series1_MK", SeriesKind::ResonanceMarker, clGreen, ResonanceLook(true)};
  Series curve{"Series1", SeriesKind::Line, clRed};
  Series readout{"Series1_M", SeriesKind::ReadoutMarker, clYellow, ReadoutLook(clYellow)};
  ChartLayout layout;
};

TEST_F(ChartRender, FrameTicksAndDottedGrid) {
  const QImage image = Draw();
  const QRect plot = Plot();
  const int row = At(0, 12.3).y();  // between grid lines
  const int column = At(4500, 0).x();
  EXPECT_EQ(image.pixel(plot.center()), kWhite);
  // Two pixels of frame on every side, white on both sides of it.
  for (const QPoint& inward : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
    const QPoint edge = inward.x() > 0   ? QPoint(plot.left(), row)
                        : inward.x() < 0 ? QPoint(plot.right(), row)
                        : inward.y() > 0 ? QPoint(column, plot.top())
                                         : QPoint(column, plot.bottom());
    EXPECT_EQ(image.pixel(edge), kWhite) << edge.x() << "," << edge.y();
    EXPECT_EQ(image.pixel(edge - inward), kBlack) << edge.x() << "," << edge.y();
    EXPECT_EQ(image.pixel(edge - 2 * inward), kBlack) << edge.x() << "," << edge.y();
    EXPECT_EQ(image.pixel(edge - 3 * inward), kWhite) << edge.x() << "," << edge.y();
  }
  // A tick of 7 pixels under the frame at each bottom label.
  const int x5000 = At(5000, 0).x();
  for (int y = layout.tick_top; y < layout.tick_top + kTickLength; ++y) {
    EXPECT_EQ(image.pixel(x5000, y), kBlack) << y;
  }
  EXPECT_EQ(image.pixel(x5000, layout.tick_top + kTickLength), kWhite);
  // Fine dots: every second pixel along a grid line of either axis, none between the lines.
  const int y10 = At(0, 10).y();
  for (int x = column; x < column + 6; x += 2) {
    EXPECT_NE(image.pixel(x, y10), image.pixel(x + 1, y10)) << x;
  }
  for (int y = row; y < row + 6; y += 2) {
    EXPECT_NE(image.pixel(x5000, y), image.pixel(x5000, y + 1)) << y;
  }
  EXPECT_FALSE(AnyPixel(image, QRect(column, row, 20, 1), kBlack));
}

TEST_F(ChartRender, LabelsAndTitlesWhereLaidOut) {
  const QImage image = Draw();
  const QRect plot = Plot();
  auto left_label = [&](double g) {
    const int y = At(0, g).y();
    return QRect(layout.left_label_right - 20, y - 6, 21, 13);
  };
  auto bottom_label = [&](double rpm) {
    return QRect(At(rpm, 0).x() - 14, layout.bottom_label_top, 29, kLabelLineHeight);
  };
  EXPECT_TRUE(AnyPixel(image, left_label(20), kBlack));
  EXPECT_TRUE(AnyPixel(image, left_label(5), kBlack));
  EXPECT_FALSE(AnyPixel(image, left_label(25), kBlack));  // no label at either end
  EXPECT_FALSE(AnyPixel(image, left_label(0), kBlack));
  EXPECT_TRUE(AnyPixel(image, bottom_label(2000), kBlack));
  EXPECT_TRUE(AnyPixel(image, bottom_label(8000), kBlack));
  const PixelRect& title = layout.bottom_title;
  EXPECT_TRUE(AnyPixel(image, QRect(plot.center().x() - 40, title.top, 80, 19), kBlack));
  const PixelRect& vertical = layout.left_title;
  EXPECT_TRUE(AnyPixel(image, QRect(vertical.left, plot.center().y() - 30, 17, 60), kBlack));
}

TEST_F(ChartRender, SegmentsTakeTheColourOfTheirEndPoint) {
  curve.Add(3000, 12.3, {}, clWindowText);
  curve.Add(4000, 12.3, {}, clRed);
  curve.Add(5000, 12.3, {}, clGreen);
  curve.Add(6000, 12.3);  // no colour of its own: the series colour
  curve.Add(7000, 12.3, {}, clWindowText);
  const QImage image = Draw(QColor(kBlue));
  EXPECT_EQ(image.pixel(At(3500, 12.3)), kRed);
  EXPECT_EQ(image.pixel(At(4500, 12.3)), kGreen);
  EXPECT_EQ(image.pixel(At(5500, 12.3)), kRed);
  EXPECT_EQ(image.pixel(At(6500, 12.3)), kBlue);  // the window-text colour handed in
  EXPECT_EQ(image.pixel(At(2500, 12.3)), kWhite);
}

TEST_F(ChartRender, CurvesAreClippedToThePlot) {
  // A curve that leaves the plot on every side, in a colour nothing else has.
  curve.Add(1000, 12, {}, clWindowText);
  curve.Add(3000, 40, {}, clWindowText);
  curve.Add(5000, -10, {}, clWindowText);
  curve.Add(7000, 12, {}, clWindowText);
  curve.Add(1e12, 12, {}, clWindowText);
  const QImage image = Draw(QColor(kBlue));
  const QRect plot = Plot();
  int inside = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != kBlue) continue;
      ASSERT_TRUE(plot.contains(x, y)) << x << "," << y;
      ++inside;
    }
  }
  EXPECT_GT(inside, 500);
  EXPECT_EQ(image.pixel(plot.right(), At(0, 12).y()), kBlue);  // cut at the edge
}

TEST_F(ChartRender, OnePointOrNoPointDrawsNothing) {
  const QImage empty = Draw();
  curve.Add(5000, 12, {}, clWindowText);
  EXPECT_EQ(Draw(), empty);
}

TEST_F(ChartRender, SymbolsWithTheirFillAndOutline) {
  readout.Add(4500, 12, {}, clYellow);  // off the grid lines
  marks.Add(3500, 12, {}, clBlack);
  readout.Add(4000, 25.5, {}, clYellow);  // above the range: not drawn
  const QImage image = Draw();
  const QPoint t = At(4500, 12);
  EXPECT_EQ(image.pixel(t + QPoint(0, -2)), kYellow);
  EXPECT_EQ(image.pixel(t + QPoint(-5, -5)), kBlack);  // 11 x 11, pointing down
  EXPECT_EQ(image.pixel(t + QPoint(5, -5)), kBlack);
  EXPECT_EQ(image.pixel(t + QPoint(0, 5)), kBlack);
  EXPECT_EQ(image.pixel(t + QPoint(0, 6)), kWhite);
  const QPoint d = At(3500, 12);
  EXPECT_EQ(image.pixel(d), kWhite);
  for (const QPoint& corner : {QPoint(0, -4), QPoint(4, 0), QPoint(0, 4), QPoint(-4, 0)}) {
    EXPECT_EQ(image.pixel(d + corner), kRed) << corner.x() << "," << corner.y();
  }
  EXPECT_EQ(image.pixel(d + QPoint(5, 0)), kWhite);
  const QPoint above = At(4000, 25.5);
  EXPECT_FALSE(AnyPixel(image, QRect(above.x() - 5, 0, 11, Plot().top() + 6), kYellow));
}

TEST_F(ChartRender, SeriesInDrawingOrderLaterOnTop) {
  // The curve runs through the resonance diamond and under the readout triangle.
  curve.Add(3000, 12.3, {}, clWindowText);
  curve.Add(5000, 12.3, {}, clWindowText);
  marks.Add(3500, 12.3, {}, clBlack);
  readout.Add(4500, 12.3, {}, clYellow);
  const QImage image = Draw(QColor(kBlue));
  EXPECT_EQ(image.pixel(At(3500, 12.3)), kBlue);
  EXPECT_EQ(image.pixel(At(3500, 12.3) + QPoint(0, 2)), kWhite);  // the diamond's fill
  EXPECT_EQ(image.pixel(At(4500, 12.3)), kYellow);
}

// Pictures for the report, the clipboard and files show the curves and the resonance marks, not
// the pointer's readout left on the chart.
TEST_F(ChartRender, PictureLeavesTheReadoutOut) {
  curve.Add(3000, 12.3, {}, clWindowText);
  curve.Add(5000, 12.3, {}, clWindowText);
  const QImage without = ChartImage(chart);
  readout.Add(4500, 12.3, {}, clYellow);
  EXPECT_EQ(ChartImage(chart), without);
  EXPECT_NE(Draw(), without);
}

// A picture drawn at a scale is the chart at its size with everything as many times larger:
// the 2-pixel frame 4 pixels wide, the 1-pixel curve 2, the texts twice as tall.
TEST_F(ChartRender, ScaledPictureGrowsLinesAndTextsWithIt) {
  curve.Add(3000, 12.3, {}, clWindowText);
  curve.Add(5000, 12.3, {}, clWindowText);
  const QImage one = ChartImage(chart);
  const QImage two = ChartImage(chart, 2);
  ASSERT_EQ(two.size(), one.size() * 2);
  const QRect plot = Plot();
  const int row = 2 * At(0, 12.3).y();
  for (int x = 2 * plot.left() - 4; x < 2 * plot.left(); ++x) {
    EXPECT_EQ(two.pixel(x, row + 8), kBlack) << x;
  }
  EXPECT_EQ(two.pixel(2 * plot.left(), row + 8), kWhite);
  const int column = 2 * At(4000, 0).x() + 1;
  EXPECT_EQ(two.pixel(column, row - 1), kWhite);
  EXPECT_EQ(two.pixel(column, row), kBlack);
  EXPECT_EQ(two.pixel(column, row + 1), kBlack);
  EXPECT_EQ(two.pixel(column, row + 2), kWhite);
  // The bottom title's ink: the rows below the plot holding dark pixels, twice as many.
  const auto title_rows = [](const QImage& image, int from) {
    int rows = 0;
    for (int y = from; y < image.height(); ++y) {
      bool dark = false;
      for (int x = 0; x < image.width() && !dark; ++x) dark = qGray(image.pixel(x, y)) < 128;
      rows += dark;
    }
    return rows;
  };
  const int below = layout.bottom_label_top + kLabelLineHeight;
  EXPECT_NEAR(title_rows(two, 2 * below), 2 * title_rows(one, below), 3);
}

TEST_F(ChartRender, ResonanceMarksWithTheirConnector) {
  struct Row {
    bool dotted_and_clipped;
    const char* what;
  };
  for (const Row row : {Row{true, "dotted, clipped"}, Row{false, "solid, not clipped"}}) {
    Series mark("mk", SeriesKind::ResonanceMarker, clGreen, ResonanceLook(row.dotted_and_clipped));
    chart.series = {&mark};
    mark.Add(4500, 12, "2200  4.1", clBlack);
    mark.Add(3500, 24.8, "2210  3.8", clBlack);  // no room above: its mark stands beside it
    const QImage image = Draw();

    const QPoint p = At(4500, 12);
    for (int step = 0; step < 5; ++step) {  // up from the top of the diamond
      const bool dot = !row.dotted_and_clipped || step % 2 == 0;
      EXPECT_EQ(image.pixel(p.x(), p.y() - 5 - step), dot ? kRed : kWhite) << row.what << step;
    }
    EXPECT_TRUE(AnyPixelWhere(image, QRect(p.x() - 30, p.y() - 30, 61, 20), Reddish)) << row.what;
    const QRect above_plot(0, 0, chart.width, Plot().top() - kFrameWidth);
    EXPECT_FALSE(AnyPixel(image, above_plot, kRed)) << row.what;
    const QPoint high = At(3500, 24.8);
    EXPECT_TRUE(AnyPixelWhere(image, QRect(high.x() + 6, Plot().top(), 60, 20), Reddish))
        << row.what;

    // A plot narrower than the mark: only the clip keeps the mark off the frame and beyond.
    chart.width = 80;
    const QImage narrow = Draw();
    const int past_frame = LayOut(chart).plot.right + kFrameWidth + 1;
    EXPECT_EQ(AnyPixelWhere(narrow, QRect(past_frame, 0, chart.width - past_frame, chart.height),
                            Reddish),
              !row.dotted_and_clipped)
        << row.what;
    chart.width = 640;
  }
}

// A mark near the plot's edges moves inward, or beside its symbol at the top, instead of losing
// digits to the clip or covering the frame; its symbol stays whole.
TEST_F(ChartRender, MarksNearTheEdgesKeepAllTheirTextAndTheFrame) {
  struct Place {
    const char* where;
    double x, y;
  };
  const Place places[] = {{"left", 2010, 12},        {"right", 7990, 12},
                          {"top", 5000, 24.6},       {"just under the top", 5000, 23.4},
                          {"top right", 7990, 24.9}, {"top left", 2010, 24.9}};
  for (const bool clipped : {true, false}) {
    SeriesLook look = ResonanceLook(clipped);
    look.mark_text = clBlue;  // told apart from the red symbol and connector
    // The text's bluish pixels; the symbol's corners and the top of the frame checked on the way.
    auto text_pixels = [&](const Place& place) {
      Series mark("mk", SeriesKind::ResonanceMarker, clGreen, look);
      chart.series = {&mark};
      mark.Add(place.x, place.y, "2200  4.1", clBlack);
      const QImage image = Draw();
      const QPoint p = At(place.x, place.y);
      for (const QPoint& corner : {QPoint(0, -4), QPoint(4, 0), QPoint(0, 4), QPoint(-4, 0)}) {
        if (!Plot().contains(p + corner)) continue;  // the symbol is clipped to the plot
        EXPECT_EQ(image.pixel(p + corner), kRed) << place.where << " " << clipped;
      }
      for (int x = Plot().left() - kFrameWidth; x <= Plot().right() + kFrameWidth; ++x) {
        EXPECT_EQ(image.pixel(x, Plot().top() - 1), kBlack) << place.where << " " << x;
      }
      int count = 0;
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
          const QRgb c = image.pixel(x, y);
          count += qBlue(c) > qRed(c) + 60;
        }
      }
      return count;
    };
    const int in_the_middle = text_pixels({"middle", 5000, 12});
    EXPECT_GT(in_the_middle, 40);
    for (const Place& place : places) {
      EXPECT_EQ(text_pixels(place), in_the_middle) << place.where << " " << clipped;
    }
  }
}

// The box around the dark pixels of `area`; null where it has none.
QRect InkIn(const QImage& image, const QRect& area) {
  QRect ink;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 160) {
        ink |= QRect(x, y, 1, 1);
      }
    }
  }
  return ink;
}

// The rows of the bottom title: below the bottom labels.
QRect BottomTitleRows(const ChartLayout& layout, const QImage& image) {
  const int top = layout.bottom_label_top + kLabelLineHeight;
  return QRect(0, top, image.width(), image.height() - top);
}

// Whether the underscore of a bottom title starting "Time_" is drawn: ink in the underscore's
// columns, found from the title's left end and the font's advances, lying below the letters of
// "Time".
bool UnderscoreDrawn(const QImage& image, const QRect& rows, const QString& title) {
  const QFontMetrics metrics(ArialFont(16));
  const QRect ink = InkIn(image, rows);
  if (ink.isNull()) return false;
  const int time_end = ink.left() - metrics.tightBoundingRect(title).left() +
                       metrics.horizontalAdvance(QStringLiteral("Time"));
  // The underscore reaches a little left of its advance: the letters are taken short of it.
  const QRect letters =
      InkIn(image, QRect(QPoint(ink.left(), rows.top()), QPoint(time_end - 3, rows.bottom())));
  const QRect underscore = InkIn(
      image, QRect(time_end + 1, rows.top(), metrics.horizontalAdvance('_') - 2, rows.height()));
  return !letters.isNull() && !underscore.isNull() && underscore.top() > letters.bottom();
}

TEST_F(ChartRender, UnderscoreOfTheTimeTitleIsDrawn) {
  const QString title = QStringLiteral("Time_S（时效曲线）");
  chart.bottom = Axis(0, 1500, 30, "####", title.toStdString());
  for (const QSize size : {QSize(640, 400), QSize(300, 200)}) {
    chart.width = size.width();
    chart.height = size.height();
    const QImage image = Draw();
    EXPECT_TRUE(UnderscoreDrawn(image, BottomTitleRows(LayOut(chart), image), title))
        << size.width();
  }
}

// A bottom title wider than the plot uses the chart's width; one wider than the chart is cut at
// its end with "…", its beginning whole.
TEST_F(ChartRender, BottomTitleUsesTheChartsWidthThenEndsWithAnEllipsis) {
  const QString title = QStringLiteral("Time_S（时效曲线1）3000 rpm 20分钟");
  chart.bottom = Axis(0, 1200, 30, "####", title.toStdString());
  const int whole = QFontMetrics(ArialFont(16)).tightBoundingRect(title).width();
  struct Row {
    int width;
    bool elided;
  };
  for (const Row row : {Row{whole + 30, false}, Row{whole * 2 / 3, true}}) {
    chart.width = row.width;
    chart.height = 200;
    ASSERT_LT(LayOut(chart).plot.Width(), whole);
    const QImage image = Draw();
    const QRect rows = BottomTitleRows(LayOut(chart), image);
    const QRect ink = InkIn(image, rows);
    EXPECT_GE(ink.left(), 1) << row.width;
    EXPECT_LE(ink.right(), row.width - 2) << row.width;
    if (row.elided) {
      EXPECT_LT(ink.width(), whole) << row.width;
    } else {
      EXPECT_GE(ink.width(), whole - 1) << row.width;  // the ink lies within its tight box
    }
    EXPECT_TRUE(UnderscoreDrawn(image, rows, title)) << row.width;
  }
}

// Whatever the size, end labels, titles and marks stay inside the chart's own picture.
TEST_F(ChartRender, NothingIsDrawnOutsideThePicture) {
  const QRgb outside = qRgb(0, 200, 200);
  constexpr int kCanvasMargin = 40;
  Series mark("mk", SeriesKind::ResonanceMarker, clGreen, ResonanceLook(false));
  chart.series = {&mark};
  mark.Add(7990, 24.9, "7990  24.3", clBlack);
  struct Row {
    int width, height;
    Axis bottom;
  };
  const Row rows[] = {
      {300, 200, Axis(2000, 8000, 1000, "####", "r/Minute（时效前扫频曲线）")},
      {300, 200, Axis(0, 1200, 30, "####", "Time_S（时效曲线1）3000 rpm 20分钟")},
      {160, 120, Axis(2000, 8000, 1000, "####", "r/Minute（时效后扫频曲线）")},
      {90, 60, Axis(0, 60000, 30, "####", "Time_S（时效曲线）")},
  };
  for (const Row& row : rows) {
    chart.bottom = row.bottom;
    chart.width = row.width;
    chart.height = row.height;
    QImage canvas(row.width + 2 * kCanvasMargin, row.height + 2 * kCanvasMargin,
                  QImage::Format_RGB32);
    canvas.fill(outside);
    {
      QPainter painter(&canvas);
      painter.translate(kCanvasMargin, kCanvasMargin);
      DrawChart(painter, chart);
    }
    const QRect picture(kCanvasMargin, kCanvasMargin, row.width, row.height);
    for (int y = 0; y < canvas.height(); ++y) {
      for (int x = 0; x < canvas.width(); ++x) {
        if (picture.contains(x, y)) continue;
        ASSERT_EQ(canvas.pixel(x, y), outside) << row.width << "x" << row.height << " at "
                                               << x - kCanvasMargin << "," << y - kCanvasMargin;
      }
    }
  }
}

// The vertical title keeps a few blank columns between itself and the labels beside it.
TEST_F(ChartRender, VerticalTitleKeepsClearOfTheLabels) {
  for (const QSize size : {QSize(640, 400), QSize(300, 200), QSize(1280, 800)}) {
    chart.width = size.width();
    chart.height = size.height();
    const QImage image = Draw();
    const ChartLayout& laid_out = LayOut(chart);
    // Columns left of the labels' right edge, over the plot's height: the title, then the labels.
    std::vector<bool> inked;
    for (int x = 0; x <= laid_out.left_label_right; ++x) {
      inked.push_back(
          !InkIn(image, QRect(x, laid_out.plot.top, 1, laid_out.plot.Height())).isNull());
    }
    const auto title_start = std::find(inked.begin(), inked.end(), true);
    const auto title_end = std::find(title_start, inked.end(), false);
    const auto labels_start = std::find(title_end, inked.end(), true);
    ASSERT_NE(labels_start, inked.end()) << size.width();
    EXPECT_GE(labels_start - title_end, 4) << size.width();
  }
}

// Drawing every segment one by one, as the reduced drawing must look.
QImage DrawEverySegment(const Chart& chart, const Series& series, QImage image) {
  const ChartLayout layout = LayOut(chart);
  QPainter painter(&image);
  painter.setClipRect(QRect(QPoint(layout.plot.left, layout.plot.top),
                            QPoint(layout.plot.right, layout.plot.bottom)));
  for (int i = 1; i < series.Count(); ++i) {
    const Color c = series.PointColor(i);
    QPen pen(QColor(c.r, c.g, c.b));
    pen.setWidth(0);
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    painter.drawLine(QPoint(layout.x_map(series.X(i - 1)), layout.y_map(series.Y(i - 1))),
                     QPoint(layout.x_map(series.X(i)), layout.y_map(series.Y(i))));
  }
  return image;
}

TEST_F(ChartRender, ManyPointsDrawAsEverySegment) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> unit(0, 1);
  const Color colours[] = {clBlack, clRed, clGreen};
  struct Pass {
    QSize size;
    bool zoomed;  // into a stretch of the walk: its points in view drawn in full detail
  };
  for (const Pass pass :
       {Pass{{640, 400}, false}, Pass{{160, 120}, false}, Pass{{640, 400}, true}}) {
    chart.width = pass.size.width();
    chart.height = pass.size.height();
    if (pass.zoomed) {
      chart.bottom.ZoomTo({2100, 2600});
      chart.left.ZoomTo({4, 16});
    }
    curve.Clear();
    const QImage empty = Draw();
    // A random walk from left of the plot to right of it, out of the range of y at times, with
    // runs of equal x, crowds in one column and runs of one colour.
    double x = 1900, y = 10;
    int colour = 0;
    for (int i = 0; i < 40000; ++i) {
      x += unit(random) < 0.3 ? 0 : unit(random) * 0.35;
      y += (unit(random) - 0.5) * (unit(random) < 0.01 ? 30 : 2);
      if (unit(random) < 0.001) colour = (colour + 1) % 3;
      curve.Add(x, y, {}, colours[colour]);
    }
    curve.Add(x, 12, {}, clBlack);
    curve.Add(x, 12, {}, clBlack);  // ends on one pixel twice
    layout = LayOut(chart);
    ASSERT_EQ(Draw(), DrawEverySegment(chart, curve, empty)) << pass.size.width() << pass.zoomed;
  }
}

TEST_F(ChartRender, PngOfTheChartAtItsSize) {
  struct Row {
    int width, height, png_width, png_height;
  };
  for (const Row row : {Row{320, 200, 320, 200}, Row{0, -3, 1, 1}}) {
    chart.width = row.width;
    chart.height = row.height;
    const std::string png = ChartPng(chart);
    const QImage image = QImage::fromData(reinterpret_cast<const uchar*>(png.data()),
                                          static_cast<int>(png.size()), "PNG");
    EXPECT_EQ(image.size(), QSize(row.png_width, row.png_height)) << row.width;
  }
}

}  // namespace
}  // namespace qta

namespace qta {
namespace {

TEST(WindowTextOnWhite, KeepsADarkDesktopColourAndTurnsALightOneBlack) {
  EXPECT_EQ(WindowTextOnWhite(QColor(0, 0, 0)), QColor(0, 0, 0));
  EXPECT_EQ(WindowTextOnWhite(QColor(20, 30, 90)), QColor(20, 30, 90));
  EXPECT_EQ(WindowTextOnWhite(QColor(255, 255, 255)), QColor(0, 0, 0));  // dark scheme
  EXPECT_EQ(WindowTextOnWhite(QColor(220, 220, 220)), QColor(0, 0, 0));
}

}  // namespace
}  // namespace qta
