// The records of 100 MiB made to cost memory and time (one long component line, one long
// completion-time line, nothing but line feeds), through every command that reads a record as a
// process and through the viewer: peak memory from /usr/bin/time -v beside the budget of twice the
// file and 30 MB. The record that is only line feeds does not load (no sweep), so its commands end
// with status 1, and so does the batch of all three.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/hostile_records.h"
#include "bench/support/measured_run.h"

namespace {

namespace fs = std::filesystem;
using qta::bench::Hostile;

Hostile RecordOf(const benchmark::State& state) {
  return qta::bench::kHostileRecords[state.range(0)];
}

int StatusOf(Hostile record) { return record == Hostile::OnlyLineFeeds ? 1 : 0; }

// A command on the record: its arguments after the record, where {out} is a path of its own.
void RunOnRecord(benchmark::State& state, const std::vector<std::string>& before,
                 const std::vector<std::string>& after) {
  const Hostile record = RecordOf(state);
  const std::string path = qta::bench::HostilePath(record);
  std::vector<std::string> command = before;
  command.push_back(path);
  command.insert(command.end(), after.begin(), after.end());
  qta::bench::RunMeasured(state, path, command, StatusOf(record));
  state.SetLabel(qta::bench::HostileName(record));
}

std::string Output(const char* name) { return (fs::temp_directory_path() / name).string(); }

void BM_HostileDump(benchmark::State& state) { RunOnRecord(state, {QTA_CLI_PATH, "dump"}, {}); }

void BM_HostileReportDocx(benchmark::State& state) {
  RunOnRecord(state, {QTA_CLI_PATH, "report"}, {Output("qta_bench_hostile.docx"), "--force"});
}

void BM_HostileReportPdf(benchmark::State& state) {
  RunOnRecord(state, {QTA_CLI_PATH, "report"}, {Output("qta_bench_hostile.pdf"), "--force"});
}

void BM_HostileReportEvaluation(benchmark::State& state) {
  RunOnRecord(state, {QTA_CLI_PATH, "report"},
              {Output("qta_bench_hostile_evaluation.pdf"), "--evaluation", "--force"});
}

void BM_HostileExport(benchmark::State& state) {
  RunOnRecord(state, {QTA_CLI_PATH, "export"}, {Output("qta_bench_hostile_curves"), "--force"});
}

void BM_HostileCharts(benchmark::State& state) {
  RunOnRecord(state, {QTA_CLI_PATH, "charts"}, {Output("qta_bench_hostile_charts"), "--force"});
}

// The three records in one batch on two workers: they are read one at a time, so the budget is
// that of one record.
void BM_HostileBatch(benchmark::State& state) {
  for (const Hostile record : qta::bench::kHostileRecords) qta::bench::HostilePath(record);
  // The three are of one size: any of them gives the budget.
  qta::bench::RunMeasured(state, qta::bench::HostilePath(Hostile::LongComponent),
                          {QTA_CLI_PATH, "batch", qta::bench::HostileRecordsFolder().string(),
                           Output("qta_bench_hostile_batch"), "--jobs", "2", "--force"},
                          1);
}
BENCHMARK(BM_HostileBatch)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();

// The viewer's window reading the record and showing it (or its message), as a process.
void BM_HostileViewer(benchmark::State& state) { RunOnRecord(state, {QTA_VIEWER_PROBE_PATH}, {}); }

#define QTA_HOSTILE(benchmark_name)                               \
  BENCHMARK(benchmark_name)                                       \
      ->DenseRange(0, std::size(qta::bench::kHostileRecords) - 1) \
      ->Iterations(1)                                             \
      ->Unit(benchmark::kMillisecond)                             \
      ->UseManualTime()

QTA_HOSTILE(BM_HostileDump);
QTA_HOSTILE(BM_HostileReportDocx);
QTA_HOSTILE(BM_HostileReportPdf);
QTA_HOSTILE(BM_HostileReportEvaluation);
QTA_HOSTILE(BM_HostileExport);
QTA_HOSTILE(BM_HostileCharts);
QTA_HOSTILE(BM_HostileViewer);

}  // namespace
