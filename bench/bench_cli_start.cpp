// The whole start of `qta-cli dump` on the example (process start, Qt's start, the load, the
// JSON) beside the start of a process that does nothing. The dump of an archive-kind record is
// the peer of its report run, as is a process that only starts Qt's GUI and draws one line of
// text.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/records.h"
#include "bench/support/run_quietly.h"

namespace {

using qta::bench::RunCountingCpu;
using qta::bench::RunQuietly;

void BM_CliDumpOfExample(benchmark::State& state) {
  RunCountingCpu(state, {QTA_CLI_PATH, "dump", std::string(QTA_SAMPLES) + "/example.QTA"});
}
BENCHMARK(BM_CliDumpOfExample)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CliDumpOfArchiveRecord(benchmark::State& state) {
  RunCountingCpu(state, {QTA_CLI_PATH, "dump", qta::bench::ArchiveRecordPath()});
}
BENCHMARK(BM_CliDumpOfArchiveRecord)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GuiTextFloorProcess(benchmark::State& state) {
  RunCountingCpu(state, {QTA_GUI_FLOOR_PATH});
}
BENCHMARK(BM_GuiTextFloorProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProcessStartFloor(benchmark::State& state) { RunQuietly(state, {"/bin/true"}); }
BENCHMARK(BM_ProcessStartFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
