// A well-formed record of 104.7 MB (3,740,000 sweep pairs of full-precision numbers and five full
// stages, the frame of LargeRecord), through every command as a process and through the
// viewer: peak memory from /usr/bin/time -v beside the budget of twice the file and 30 MB. The
// batch reports nine such records (links to one file) on two workers, with the evaluation.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/measured_run.h"
#include "bench/support/records.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSweepPairs = 3'740'000;
constexpr int kBatchRecords = 9;

// The sweep's speeds rise evenly from 2000 to 8000 r/min, each written in full (some 18 digits,
// as an instrument's software writes a computed value), its accelerations in hundredths of a G:
// some 28 bytes a pair, 104.7 MB in all.
std::string FullPrecisionRecord() {
  std::string text = qta::bench::LargeRecord(0);
  std::string sweep;
  sweep.reserve(std::size_t{kSweepPairs} * 28);
  for (int i = 0; i < kSweepPairs; ++i) {
    qta::bench::AppendNumber(sweep, 2000 + i * (6000.0 / kSweepPairs));
    qta::bench::AppendNumber(sweep, 100 + (i % 997) * 0.37);
  }
  text.insert(text.find("S1_E"), sweep);
  return text;
}

const std::string& LargePath() {
  static const std::string path =
      qta::bench::KeptRecord("qta_bench_large.QTA", FullPrecisionRecord);
  return path;
}

// A folder of kBatchRecords names of the large record, made once.
const fs::path& BatchFolder() {
  static const fs::path folder = [] {
    const fs::path dir = fs::temp_directory_path() / "qta_bench_large_batch";
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (int i = 0; i < kBatchRecords; ++i) {
      fs::create_hard_link(LargePath(), dir / ("record" + std::to_string(i) + ".QTA"));
    }
    return dir;
  }();
  return folder;
}

std::string Output(const char* name) { return (fs::temp_directory_path() / name).string(); }

// A command on the record: its arguments before and after the record's path.
void RunOnLarge(benchmark::State& state, std::vector<std::string> command,
                const std::vector<std::string>& after) {
  command.push_back(LargePath());
  command.insert(command.end(), after.begin(), after.end());
  qta::bench::RunMeasured(state, LargePath(), command);
}

void BM_LargeDump(benchmark::State& state) { RunOnLarge(state, {QTA_CLI_PATH, "dump"}, {}); }
void BM_LargeReportDocx(benchmark::State& state) {
  RunOnLarge(state, {QTA_CLI_PATH, "report"}, {Output("qta_bench_large.docx"), "--force"});
}
void BM_LargeReportPdf(benchmark::State& state) {
  RunOnLarge(state, {QTA_CLI_PATH, "report"}, {Output("qta_bench_large.pdf"), "--force"});
}
void BM_LargeReportEvaluation(benchmark::State& state) {
  RunOnLarge(state, {QTA_CLI_PATH, "report"},
             {Output("qta_bench_large_evaluation.pdf"), "--evaluation", "--force"});
}
void BM_LargeEvaluate(benchmark::State& state) {
  RunOnLarge(state, {QTA_CLI_PATH, "evaluate"}, {});
}
void BM_LargeExport(benchmark::State& state) {
  RunOnLarge(state, {QTA_CLI_PATH, "export"}, {Output("qta_bench_large_curves"), "--force"});
}
void BM_LargeCharts(benchmark::State& state) {
  RunOnLarge(state, {QTA_CLI_PATH, "charts"}, {Output("qta_bench_large_charts"), "--force"});
}
void BM_LargeViewer(benchmark::State& state) { RunOnLarge(state, {QTA_VIEWER_PROBE_PATH}, {}); }
void BM_LargeBatch(benchmark::State& state) {
  qta::bench::RunMeasured(
      state, LargePath(),
      {QTA_CLI_PATH, "batch", BatchFolder().string(), Output("qta_bench_large_reports"), "--format",
       "pdf", "--evaluation", "--jobs", "2", "--force"});
}

#define QTA_LARGE(benchmark_name) \
  BENCHMARK(benchmark_name)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime()

QTA_LARGE(BM_LargeDump);
QTA_LARGE(BM_LargeReportDocx);
QTA_LARGE(BM_LargeReportPdf);
QTA_LARGE(BM_LargeReportEvaluation);
QTA_LARGE(BM_LargeEvaluate);
QTA_LARGE(BM_LargeExport);
QTA_LARGE(BM_LargeCharts);
QTA_LARGE(BM_LargeViewer);
QTA_LARGE(BM_LargeBatch);

}  // namespace
