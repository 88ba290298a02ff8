// Drawing a sweep of a million points at 800 x 500, side by side with drawing the same chart with
// the curve's per-pixel-column polyline (made in each pass from every point, or prepared). And
// the hit test on that sweep.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <cmath>
#include <vector>

#include "bench/support/resonance_sweep.h"
#include "chart/chart_geometry.h"
#include "chart/polyline_reduction.h"
#include "chart/render/chart_renderer.h"
#include "tests/support/gui_app.h"

namespace {

constexpr int kPoints = 1'000'000;

// A sweep chart at 800 x 500 holding a resonance curve of a million points with some noise.
struct Sweep {
  Sweep() {
    qta::test::EnsureGuiApplication();
    chart.width = 800;
    chart.height = 500;
    chart.series = {&curve};
    curve.AddAll(qta::bench::ResonanceSweep(kPoints), qta::clWindowText);
  }
  qta::Chart chart{"Chart_Scan", qta::Axis(2000, 8000, 1000, "####", "r/Minute（时效前扫频曲线）"),
                   qta::Axis(0, 25, 5, "##.##", "加速度 G")};
  qta::Series curve{"Series1", qta::SeriesKind::Line, qta::clBlack};
};

Sweep& TheSweep() {
  static Sweep sweep;
  return sweep;
}

void BM_DrawMillionPointSweep(benchmark::State& state) {
  Sweep& sweep = TheSweep();
  QImage image(800, 500, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&image);
    qta::DrawChart(painter, sweep.chart);
  }
}
BENCHMARK(BM_DrawMillionPointSweep)->Unit(benchmark::kMillisecond);

// The peers: the chart without its curve, then the curve's per-pixel-column polyline, made from
// every mapped point in each pass or prepared beforehand.
struct BareChart {
  explicit BareChart(const Sweep& sweep)
      : layout(qta::LayOut(sweep.chart)),
        chart(sweep.chart.name, sweep.chart.bottom, sweep.chart.left) {
    chart.width = sweep.chart.width;
    chart.height = sweep.chart.height;
    pen.setWidth(0);
    pen.setCapStyle(Qt::SquareCap);
  }
  void Draw(QImage& image, const std::vector<qta::PixelPoint>& curve) const {
    QPainter painter(&image);
    qta::DrawChart(painter, chart);
    painter.setClipRect(QRect(QPoint(layout.plot.left, layout.plot.top),
                              QPoint(layout.plot.right, layout.plot.bottom)));
    painter.setPen(pen);
    QPolygon polygon;
    polygon.reserve(static_cast<int>(curve.size()));
    for (const qta::PixelPoint& p : curve) polygon.append(QPoint(p.x, p.y));
    painter.drawPolyline(polygon);
  }
  std::vector<qta::PixelPoint> Reduce(const qta::Series& curve) const {
    std::vector<qta::PixelPoint> reduced;
    qta::PolylineReducer reducer(reduced);
    for (int i = 0; i < curve.Count(); ++i) {
      reducer.Add({layout.x_map(curve.X(i)), layout.y_map(curve.Y(i))});
    }
    reducer.Finish();
    return reduced;
  }

  qta::ChartLayout layout;
  qta::Chart chart;
  QPen pen{Qt::black};
};

void BM_DrawPerPixelPolyline(benchmark::State& state) {
  const Sweep& sweep = TheSweep();
  const BareChart bare(sweep);
  QImage image(800, 500, QImage::Format_RGB32);
  for (auto _ : state) bare.Draw(image, bare.Reduce(sweep.curve));
}
BENCHMARK(BM_DrawPerPixelPolyline)->Unit(benchmark::kMillisecond);

void BM_DrawPreparedPolyline(benchmark::State& state) {
  const Sweep& sweep = TheSweep();
  const BareChart bare(sweep);
  const std::vector<qta::PixelPoint> reduced = bare.Reduce(sweep.curve);
  QImage image(800, 500, QImage::Format_RGB32);
  for (auto _ : state) bare.Draw(image, reduced);
  state.counters["polyline_points"] = static_cast<double>(reduced.size());
}
BENCHMARK(BM_DrawPreparedPolyline)->Unit(benchmark::kMillisecond);

// The hit test at the mouse positions of a pass along the curve: on points, beside the curve
// and over the resonance, where the most points share a pixel column.
void BM_HitTestMillionPointSweep(benchmark::State& state) {
  Sweep& sweep = TheSweep();
  const qta::ChartLayout layout = qta::LayOut(sweep.chart);
  std::vector<std::pair<int, int>> mice;
  for (int i = 0; i < kPoints; i += 997) {
    const int x = layout.x_map(sweep.curve.X(i));
    const int y = layout.y_map(sweep.curve.Y(i));
    mice.push_back({x, y});
    mice.push_back({x, y - 7});
  }
  std::size_t next = 0;
  int hits = 0;
  for (auto _ : state) {
    const auto [mx, my] = mice[next];
    next = (next + 1) % mice.size();
    const int index = qta::HitTest(sweep.chart, layout, sweep.curve, mx, my);
    hits += index >= 0;
    benchmark::DoNotOptimize(index);
  }
  state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HitTestMillionPointSweep)->Unit(benchmark::kMicrosecond);

}  // namespace
