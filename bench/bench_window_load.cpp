// The window while a record is read and once it is on view: how often it repaints. A timer asks
// for a repaint every 10 ms, as moving, uncovering or resizing the window would; the paints
// counted are those the window got between the click and the record on view (the load's time is
// the benchmark's), and the longest time it went without one (a load that ends within a fifth of
// a second is awaited without painting, as the window shows no progress for it). Then the window
// is repainted at once, children and all, a few times over, as the record stays on view. The
// records: 4,000,000 sweep pairs, and the three records of 100 MiB made to cost time (one long
// component line, one long completion-time line, only line feeds).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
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

using Clock = std::chrono::steady_clock;

// The longest time between two paints of the widget it is installed on, from `start` on.
class StillnessMeter : public QObject {
 public:
  explicit StillnessMeter(Clock::time_point start) : last_(start) {}

  // The longest time without a paint, up to `end`.
  double LongestMs(Clock::time_point end) {
    Passed(end);
    return longest_.count();
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) Passed(Clock::now());
    return false;
  }

 private:
  void Passed(Clock::time_point now) {
    longest_ = std::max(longest_, std::chrono::duration<double, std::milli>(now - last_));
    last_ = now;
  }

  Clock::time_point last_;
  std::chrono::duration<double, std::milli> longest_{0};
};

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
  double longest_still_ms = 0;
  double showing_paints_per_second = 0;
  for (auto _ : state) {
    // Its settings in a folder of its own: the load would put the record into the list of those
    // opened last.
    const QTemporaryDir settings;
    qta::TForm1 form(std::make_unique<qta::test::AnsweringDialogs>(), qta::SystemDesktopOpener(),
                     settings.filePath("qta-viewer.ini"));
    form.show();
    QCoreApplication::processEvents();
    qta::test::PaintCounter counter;
    form.installEventFilter(&counter);
    QTimer repaint;
    QObject::connect(&repaint, &QTimer::timeout, &form, [&form] { form.update(); });
    repaint.start(10);

    const auto start = Clock::now();
    StillnessMeter stillness(start);
    form.installEventFilter(&stillness);
    form.OpenRecord(path);
    while (form.ReadingRecord()) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    const auto loaded = Clock::now();
    const std::chrono::duration<double> load = loaded - start;
    state.SetIterationTime(load.count());
    paints_per_second = counter.paints / load.count();
    longest_still_ms = stillness.LongestMs(loaded);
    form.removeEventFilter(&counter);
    form.removeEventFilter(&stillness);
    if (form.viewer().Series1.Count() == 0 && Loads(state)) {
      state.SkipWithError("the record did not load");
    }
    for (int i = 0; i < kShowingPaints; ++i) form.repaint();
    const std::chrono::duration<double> showing = Clock::now() - loaded;
    showing_paints_per_second = kShowingPaints / showing.count();
  }
  state.counters["paints_per_s"] = paints_per_second;
  state.counters["longest_still_ms"] = longest_still_ms;
  state.counters["showing_paints_per_s"] = showing_paints_per_second;
}
BENCHMARK(BM_WindowPaintsWhileLoading)
    ->DenseRange(0, std::size(qta::bench::kHostileRecords))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

}  // namespace
