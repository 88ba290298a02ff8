// The window while a record is read and once it is on view: how often it repaints. A timer asks
// for a repaint every 10 ms, as moving, uncovering or resizing the window would; the paints
// counted are those the window got between the click and the record on view (the load's time is
// the benchmark's). Then the window is repainted at once, children and all, a few times over, as
// the record stays on view. The records: 4,000,000 sweep pairs, and the three records of 100 MiB
// made to cost time (one long component line, one long completion-time line, only line feeds).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <memory>

#include "app/window/tform1.h"
#include "bench/support/hostile_records.h"
#include "bench/support/records.h"
#include "tests/support/answering_dialogs.h"
#include "tests/support/paint_counter.h"
#include "viewer/viewer.h"

namespace {

constexpr int kShowingPaints = 10;

std::string RecordPath(const benchmark::State& state) {
  if (state.range(0) == 0) {
    return qta::bench::KeptRecord("qta_bench_window.QTA",
                                  [] { return qta::bench::LargeRecord(4'000'000); });
  }
  return qta::bench::HostilePath(qta::bench::kHostileRecords[state.range(0) - 1]);
}

// Whether the record loads: the one of only line feeds holds no sweep and ends with a message.
bool Loads(const benchmark::State& state) {
  return state.range(0) == 0 ||
         qta::bench::kHostileRecords[state.range(0) - 1] != qta::bench::Hostile::OnlyLineFeeds;
}

void BM_WindowPaintsWhileLoading(benchmark::State& state) {
  const std::string path = RecordPath(state);
  double paints_per_second = 0;
  double showing_paints_per_second = 0;
  for (auto _ : state) {
    qta::TForm1 form(std::make_unique<qta::test::AnsweringDialogs>());
    form.show();
    QCoreApplication::processEvents();
    qta::test::PaintCounter counter;
    form.installEventFilter(&counter);
    QTimer repaint;
    QObject::connect(&repaint, &QTimer::timeout, &form, [&form] { form.update(); });
    repaint.start(10);

    const auto start = std::chrono::steady_clock::now();
    form.OpenRecord(path);
    while (form.ReadingRecord()) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    const std::chrono::duration<double> load = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(load.count());
    paints_per_second = counter.paints / load.count();
    form.removeEventFilter(&counter);
    if (form.viewer().Series1.Count() == 0 && Loads(state)) {
      state.SkipWithError("the record did not load");
    }
    const auto shown = std::chrono::steady_clock::now();
    for (int i = 0; i < kShowingPaints; ++i) form.repaint();
    const std::chrono::duration<double> showing = std::chrono::steady_clock::now() - shown;
    showing_paints_per_second = kShowingPaints / showing.count();
  }
  state.counters["paints_per_s"] = paints_per_second;
  state.counters["showing_paints_per_s"] = showing_paints_per_second;
}
BENCHMARK(BM_WindowPaintsWhileLoading)
    ->DenseRange(0, std::size(qta::bench::kHostileRecords))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

}  // namespace
