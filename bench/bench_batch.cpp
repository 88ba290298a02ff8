// `qta-cli batch` over 1,000 copies of an archive-kind record beside 1,000 separate `qta-cli
// report` runs (timed as one run, the table multiplies it), both in CPU time, and with one worker
// beside two in wall time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/support/records.h"
#include "bench/support/run_quietly.h"

namespace {

namespace fs = std::filesystem;
using qta::bench::RunCountingCpu;

constexpr int kCopies = 1000;

// A folder of kCopies copies of the archive-kind record in ten subfolders, made once.
const fs::path& CopiesFolder() {
  static const fs::path folder = [] {
    const fs::path dir = fs::temp_directory_path() / "qta-bench-batch-records";
    fs::remove_all(dir);
    for (int i = 0; i < kCopies; ++i) {
      const fs::path sub = dir / ("part" + std::to_string(i % 10));
      fs::create_directories(sub);
      fs::copy_file(qta::bench::ArchiveRecordPath(), sub / ("record" + std::to_string(i) + ".QTA"));
    }
    return dir;
  }();
  return folder;
}

void BM_BatchOfArchiveCopies(benchmark::State& state) {
  const fs::path out = fs::temp_directory_path() / "qta-bench-batch-reports";
  RunCountingCpu(state, {QTA_CLI_PATH, "batch", CopiesFolder().string(), out.string(), "--jobs",
                         std::to_string(state.range(0)), "--force"});
  fs::remove_all(out);
}
BENCHMARK(BM_BatchOfArchiveCopies)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SeparateReportRun(benchmark::State& state) {
  const fs::path out = fs::temp_directory_path() / "qta-bench-separate-report.docx";
  RunCountingCpu(
      state, {QTA_CLI_PATH, "report", qta::bench::ArchiveRecordPath(), out.string(), "--force"});
  fs::remove(out);
}
BENCHMARK(BM_SeparateReportRun)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
