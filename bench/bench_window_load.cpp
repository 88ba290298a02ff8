// The window while a record of 4,000,000 sweep pairs is read: how often it repaints. A timer asks
// for a repaint every 10 ms, as moving, uncovering or resizing the window would; the paints
// counted are those the window got between the click and the record on view (the load's time is
// the benchmark's).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <memory>

#include "app/window/tform1.h"
#include "bench/support/records.h"
#include "tests/support/answering_dialogs.h"
#include "tests/support/paint_counter.h"
#include "viewer/viewer.h"

namespace {

void BM_WindowPaintsWhileLoading(benchmark::State& state) {
  static const std::string path = qta::bench::KeptRecord(
      "qta_bench_window.QTA", [] { return qta::bench::LargeRecord(4'000'000); });
  double paints_per_second = 0;
  for (auto _ : state) {
    // Its settings in a folder of its own: the load would put the record into the list of those
    // opened last.
    const QTemporaryDir settings;
    qta::TForm1 form(std::make_unique<qta::test::AnsweringDialogs>(),
                     std::make_unique<qta::XdgOpener>(), settings.filePath("qta-viewer.ini"));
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
    if (form.viewer().Series1.Count() == 0) state.SkipWithError("the record did not load");
  }
  state.counters["paints_per_s"] = paints_per_second;
}
BENCHMARK(BM_WindowPaintsWhileLoading)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
