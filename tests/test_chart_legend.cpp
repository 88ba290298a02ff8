// The legend and the dashed line series of the chart model, as drawn.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "chart/chart_geometry.h"
#include "chart/render/chart_renderer.h"
#include "tests/support/gui_app.h"

namespace qta {
namespace {

// Colours matched exactly against pixels, so the lines must be drawn without blending.
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kRed = qRgb(255, 0, 0);

class ChartLegend : public ::testing::Test {
 protected:
  // Run once for the whole suite, before any test draws.
  static void SetUpTestSuite() { test::EnsureGuiApplication(); }

  // The blue curve runs solid at 5 G over the whole range and the red band at 15 G from 3000 to
  // 7000, so their rows can be checked apart.
  ChartLegend() {
    curve.Add(2000, 5);
    curve.Add(8000, 5);
    band.Add(3000, 15);
    band.Add(7000, 15);
    chart.series = {&curve, &band};
  }

  QImage Draw() const {
    QImage image(chart.width, chart.height, QImage::Format_RGB32);
    QPainter painter(&image);
    DrawChart(painter, chart);
    return image;
  }
  // Both edges of the area are counted, as QRect's bottom and right are inclusive.
  static int Count(const QImage& image, const QRect& area, QRgb colour) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) count += image.pixel(x, y) == colour;
    }
    return count;
  }

  Chart chart{"Chart_Evaluation", Axis(2000, 8000, 1000, "####", "r/Minute"),
              Axis(0, 25, 5, "##.##", "G")};
  Series curve{"Series_Before", SeriesKind::Line, clBlue};
  Series band{"Series_Band", SeriesKind::Line, clRed, SeriesLook{.dashed = true}};
};

TEST_F(ChartLegend, DashedLineLeavesGaps) {
  const ChartLayout layout = LayOut(chart);
  const int solid_row = layout.y_map(5);
  const int dashed_row = layout.y_map(15);
  const int from = layout.x_map(3000);
  const int to = layout.x_map(7000);
  const QImage image = Draw();
  const int length = to - from + 1;
  // The solid line covers every pixel of its row over the band's span.
  EXPECT_EQ(Count(image, QRect(from, solid_row, length, 1), kBlue), length);
  const int dashes = Count(image, QRect(from, dashed_row, length, 1), kRed);
  // Dashes cover more than a third of the row but leave at least one gap.
  EXPECT_GT(dashes, length / 3);
  EXPECT_LT(dashes, length);
}

TEST_F(ChartLegend, RowsInThePlotsTopRightCornerOnlyWhenThereAreEntries) {
  const QImage without = Draw();
  // Setting entries on an existing chart adds the legend; the picture without it is the baseline.
  chart.legend = {{&curve, "时效前扫频"}, {&band, "时效前半功率带宽"}};
  const QImage with = Draw();

  const PixelRect plot = LayOut(chart).plot;
  // What changed lies in the plot's top right quarter.
  QRect changed;
  for (int y = 0; y < with.height(); ++y) {
    for (int x = 0; x < with.width(); ++x) {
      // The changed box grows to hold every pixel that differs between the two pictures.
      if (with.pixel(x, y) != without.pixel(x, y)) changed |= QRect(x, y, 1, 1);
    }
  }
  ASSERT_FALSE(changed.isEmpty());
  EXPECT_LE(changed.right(), plot.right);
  EXPECT_GE(changed.top(), plot.top);
  EXPECT_GT(changed.left(), (plot.left + plot.right) / 2);
  EXPECT_LT(changed.bottom(), (plot.top + plot.bottom) / 2);
  // A sample of each series in its colour, the first row above the second.
  const QRect upper(changed.left(), changed.top(), changed.width(), changed.height() / 2);
  const QRect lower(changed.left(), upper.bottom() + 1, changed.width(), changed.height() / 2);
  EXPECT_GT(Count(with, upper, kBlue), 10);
  EXPECT_EQ(Count(with, upper, kRed), 0);
  EXPECT_GT(Count(with, lower, kRed), 5);
}

}  // namespace
}  // namespace qta
