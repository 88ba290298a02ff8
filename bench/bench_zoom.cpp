// Looking into a sweep of a million points, as the chart widget serves it at 800 x 500: a wheel
// step to the next frame and a pan frame, each the view's change and the chart drawn anew, at a
// few depths of zoom into the resonance; and the hit test on the zoomed sweep, beside the drawing
// and hit test benchmarks of bench_chart.cpp.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <memory>
#include <vector>

#include "app/window/chart_widget.h"
#include "bench/support/resonance_sweep.h"
#include "chart/chart_geometry.h"
#include "chart/chart_view.h"

namespace {

constexpr int kPoints = 1'000'000;
constexpr int kWheelNotch = 120;

// The sweep chart in a widget of its own on screen, zoomed `notches` wheel notches into the
// resonance (4500 r/min, about 21 G).
struct ZoomedSweep {
  explicit ZoomedSweep(int notches) {
    chart.series = {&curve};
    curve.AddAll(qta::bench::ResonanceSweep(kPoints), qta::clWindowText);
    widget = new qta::ChartWidget(chart, panel, "Chart_Scan", 1, &window);
    widget->resize(800, 500);
    window.resize(800, 500);
    window.show();
    QCoreApplication::processEvents();
    resonance = QPoint(qta::XPixel(chart, 4500), qta::YPixel(chart, 21));
    for (int i = 0; i < notches; ++i) Wheel(kWheelNotch);
    widget->repaint();
  }
  void Wheel(int units) {
    QWheelEvent event(resonance, widget->mapToGlobal(resonance), QPoint(), QPoint(0, units),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
  }
  void Mouse(QEvent::Type type, QPoint at) {
    QMouseEvent event(type, at, widget->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::RightButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
  }

  qta::Chart chart{"Chart_Scan", qta::Axis(2000, 8000, 1000, "####", "r/Minute（时效前扫频曲线）"),
                   qta::Axis(0, 25, 5, "##.##", "加速度 G")};
  qta::Series curve{"Series1", qta::SeriesKind::Line, qta::clBlack};
  qta::MarkerPanel panel;
  QWidget window;
  qta::ChartWidget* widget;
  QPoint resonance;
};

// In and out by one notch in turn, each step followed by its frame.
void BM_WheelStepToNextFrame(benchmark::State& state) {
  ZoomedSweep sweep(static_cast<int>(state.range(0)));
  int units = kWheelNotch;
  for (auto _ : state) {
    sweep.Wheel(units);
    sweep.widget->repaint();
    units = -units;
  }
  state.counters["points_in_view"] =
      kPoints * sweep.chart.bottom.View().Width() / sweep.chart.bottom.Range().Width();
}
BENCHMARK(BM_WheelStepToNextFrame)->Arg(0)->Arg(8)->Arg(20)->Unit(benchmark::kMillisecond);

// A right drag to and fro, a frame after each move of 12 pixels.
void BM_PanFrame(benchmark::State& state) {
  ZoomedSweep sweep(static_cast<int>(state.range(0)));
  const QPoint start = sweep.resonance;
  sweep.Mouse(QEvent::MouseButtonPress, start);
  sweep.Mouse(QEvent::MouseMove, start + QPoint(24, 0));  // past the drag distance: panning
  int step = 12;
  QPoint at = start + QPoint(24, 0);
  for (auto _ : state) {
    at += QPoint(step, 0);
    if (at.x() > start.x() + 120 || at.x() < start.x() - 120) step = -step;
    sweep.Mouse(QEvent::MouseMove, at);
    sweep.widget->repaint();
  }
  sweep.Mouse(QEvent::MouseButtonRelease, at);
  if (!qta::IsZoomed(sweep.chart)) state.SkipWithError("the chart was not zoomed");
}
BENCHMARK(BM_PanFrame)->Arg(4)->Arg(20)->Unit(benchmark::kMillisecond);

// The hit test at the pixels of the points in view, on them and beside the curve.
void BM_HitTestZoomedSweep(benchmark::State& state) {
  ZoomedSweep sweep(static_cast<int>(state.range(0)));
  const qta::ChartLayout layout = qta::LayOut(sweep.chart);
  const qta::ValueRange view = sweep.chart.bottom.View();
  std::vector<QPoint> mice;
  for (int i = 0; i < kPoints; i += 97) {
    const double x = sweep.curve.X(i);
    if (x < view.minimum || x > view.maximum) continue;
    const QPoint p(layout.x_map(x), layout.y_map(sweep.curve.Y(i)));
    mice.push_back(p);
    mice.push_back(p - QPoint(0, 7));
  }
  std::size_t next = 0;
  for (auto _ : state) {
    const QPoint mouse = mice[next];
    next = (next + 1) % mice.size();
    benchmark::DoNotOptimize(qta::HitTest(sweep.chart, layout, sweep.curve, mouse.x(), mouse.y()));
  }
}
BENCHMARK(BM_HitTestZoomedSweep)->Arg(8)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
