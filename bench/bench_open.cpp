// Loading a large record beside its floor, which does nothing but read the file with one fread,
// split it with memchr and parse each line with from_chars: the Open command in CPU time beside
// the floor in the same process, and `qta-cli dump` as a whole process (its CPU time and peak
// memory) beside the floor run as a process of its own. The peak memory of dumping a record of
// the shortest faulty lines goes beside its budget too.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/measured_run.h"
#include "bench/support/read_split_parse.h"
#include "bench/support/records.h"
#include "record/open_command.h"
#include "tests/support/fake_shell.h"
#include "viewer/viewer.h"

namespace {

using qta::bench::OpenRecordPath;
using qta::bench::RunMeasured;

constexpr int kSweepPairs = 1'000'000;
constexpr int kFaultyLines = 15'000'000;

void BM_OpenCommand(benchmark::State& state) {
  const std::string& path = OpenRecordPath();
  qta::test::FakeShell shell;
  qta::Viewer viewer(shell);
  for (auto _ : state) {
    if (!qta::OpenRecordFile(viewer, path).Loaded()) {
      state.SkipWithError("the record did not load");
    }
  }
  state.SetItemsProcessed(state.iterations() * (2 * kSweepPairs));
}
BENCHMARK(BM_OpenCommand)->Unit(benchmark::kMillisecond);

void BM_ReadSplitParseFloor(benchmark::State& state) {
  const std::string& path = OpenRecordPath();
  for (auto _ : state) benchmark::DoNotOptimize(qta::bench::ReadSplitParse(path));
  state.SetItemsProcessed(state.iterations() * (2 * kSweepPairs));
}
BENCHMARK(BM_ReadSplitParseFloor)->Unit(benchmark::kMillisecond);

void BM_CliDumpOfRecord(benchmark::State& state) {
  RunMeasured(state, OpenRecordPath(), {QTA_CLI_PATH, "dump", OpenRecordPath()});
}
BENCHMARK(BM_CliDumpOfRecord)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_ReadSplitParseFloorProcess(benchmark::State& state) {
  RunMeasured(state, OpenRecordPath(), {QTA_FLOOR_PATH, OpenRecordPath()});
}
BENCHMARK(BM_ReadSplitParseFloorProcess)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_CliDumpOfFaultyRecord(benchmark::State& state) {
  static const std::string path = qta::bench::KeptRecord(
      "qta_bench_faulty.QTA", [] { return qta::bench::FaultyRecord(kFaultyLines); });
  RunMeasured(state, path, {QTA_CLI_PATH, "dump", path});
}
BENCHMARK(BM_CliDumpOfFaultyRecord)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
