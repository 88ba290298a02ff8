// A mouse move along a sweep of a million points with the readouts armed, as the window serves
// it: the core's handler, then the chart's repaint from its picture kept without the readout
// marker, with the marker drawn on top. Beside it the peer it replaces: drawing the whole chart
// again for every move.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <utility>
#include <vector>

#include "bench/support/resonance_sweep.h"
#include "chart/chart_geometry.h"
#include "chart/render/chart_renderer.h"
#include "chart/render/series_painter.h"
#include "display/readout.h"
#include "tests/support/fake_shell.h"
#include "tests/support/gui_app.h"
#include "viewer/viewer.h"

namespace {

constexpr int kPoints = 1'000'000;

// The viewer with a resonance sweep of a million points in Chart_Scan at 800 x 500, armed, and
// the mouse positions of a pass along the curve: on points and just beside the curve.
struct ArmedSweep {
  ArmedSweep() {
    qta::test::EnsureGuiApplication();
    viewer.Chart_Scan.width = 800;
    viewer.Chart_Scan.height = 500;
    viewer.Series1.AddAll(qta::bench::ResonanceSweep(kPoints), qta::clWindowText);
    viewer.Move_Ready = 1;
    for (int i = 0; i < kPoints; i += 997) {
      const int x = qta::XPixel(viewer.Chart_Scan, viewer.Series1.X(i));
      const int y = qta::YPixel(viewer.Chart_Scan, viewer.Series1.Y(i));
      mice.push_back({x, y});
      mice.push_back({x, y - 7});
    }
  }
  std::pair<int, int> NextMouse() {
    next = (next + 1) % mice.size();
    return mice[next];
  }

  qta::test::FakeShell shell;
  qta::Viewer viewer{shell};
  std::vector<std::pair<int, int>> mice;
  std::size_t next = 0;
};

ArmedSweep& TheSweep() {
  static ArmedSweep sweep;
  return sweep;
}

void BM_MouseMoveWithKeptPicture(benchmark::State& state) {
  ArmedSweep& sweep = TheSweep();
  qta::Chart& chart = sweep.viewer.Chart_Scan;
  // The picture without the readout marker, as the chart widget keeps it.
  qta::Chart base(chart.name, chart.bottom, chart.left);
  base.width = chart.width;
  base.height = chart.height;
  base.series = {&sweep.viewer.Series1_MK, &sweep.viewer.Series1};
  QImage kept(chart.width, chart.height, QImage::Format_RGB32);
  {
    QPainter painter(&kept);
    qta::DrawChart(painter, base);
  }
  QImage screen(chart.width, chart.height, QImage::Format_RGB32);
  for (auto _ : state) {
    const auto [x, y] = sweep.NextMouse();
    qta::Chart_ScanMouseMove(sweep.viewer, x, y);
    QPainter painter(&screen);
    painter.drawImage(0, 0, kept);
    qta::DrawSeries(painter, qta::LayOut(chart), sweep.viewer.Series1_M, Qt::black);
  }
}
BENCHMARK(BM_MouseMoveWithKeptPicture)->Unit(benchmark::kMillisecond);

void BM_MouseMoveRedrawingTheChart(benchmark::State& state) {
  ArmedSweep& sweep = TheSweep();
  QImage screen(800, 500, QImage::Format_RGB32);
  for (auto _ : state) {
    const auto [x, y] = sweep.NextMouse();
    qta::Chart_ScanMouseMove(sweep.viewer, x, y);
    QPainter painter(&screen);
    qta::DrawChart(painter, sweep.viewer.Chart_Scan);
  }
}
BENCHMARK(BM_MouseMoveRedrawingTheChart)->Unit(benchmark::kMillisecond);

}  // namespace
