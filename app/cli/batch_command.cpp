// qta-cli batch DIR OUTDIR [--format docx|pdf] [--evaluation] [--settings FILE.ini [--fields
// FILE.csv]] [--jobs N] [--force]: the report of every record under DIR, written to OUTDIR at the
// same relative path, and OUTDIR/summary.csv with one row per record. Records run in parallel,
// each with its own viewer, by the same Open command and report sequence as the window. Lab
// settings that ask for the test-report form give it to every report, with each record's fields
// from its row of the CSV file.
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "app/cli/batch_progress.h"
#include "app/cli/batch_row.h"
#include "app/cli/cli_shell.h"
#include "app/cli/commands.h"
#include "app/cli/fields_files.h"
#include "app/cli/form_options.h"
#include "app/cli/offscreen_gui.h"
#include "app/cli/record_finder.h"
#include "app/cli/report_charts.h"
#include "record/open_command.h"
#include "report/output_file.h"
#include "report/pdf/pdf_report.h"
#include "report/report_command.h"
#include "report/report_fields.h"
#include "viewer/viewer.h"

namespace qta::cli {
namespace {

namespace fs = std::filesystem;

constexpr char kUsage[] =
    "usage: qta-cli batch DIR OUTDIR [--format docx|pdf] [--evaluation]\n"
    "                     [--settings FILE.ini [--fields FILE.csv]] [--jobs N] [--force]\n";
constexpr char kReportExists[] = "报告文件已存在，未覆盖：";
constexpr char kNoFieldsRow[] = "检测报告字段文件中没有此记录";

struct BatchPlan {
  fs::path dir;
  fs::path outdir;
  std::string extension = ".docx";
  unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
  bool force = false;
  bool evaluation = false;
  std::string settings;
  std::string fields_file;
  // The test-report form, and each record's fields by its path where a fields file was given.
  std::optional<ReportForm> form;
  std::optional<std::map<std::string, ReportFields>> fields;
};

// Set by Ctrl-C (or SIGTERM): no further record is started; those running finish.
std::atomic<bool> interrupted{false};

extern "C" void OnInterrupt(int) { interrupted.store(true); }

void CatchInterrupts() {
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  action.sa_flags = SA_RESETHAND;  // a second Ctrl-C ends the process at once
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

std::optional<unsigned> ParseJobs(const std::string& text) {
  unsigned jobs = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), jobs);
  if (error != std::errc() || end != text.data() + text.size() || jobs < 1 || jobs > 256) {
    return std::nullopt;
  }
  return jobs;
}

std::optional<BatchPlan> ParseArguments(const std::vector<std::string>& args) {
  BatchPlan plan;
  std::vector<std::string> places;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const bool has_value = i + 1 < args.size();
    if (args[i] == "--format" && has_value) {
      const std::string format = args[++i];
      if (format != "docx" && format != "pdf") return std::nullopt;
      plan.extension = "." + format;
    } else if (args[i] == "--jobs" && has_value) {
      const std::optional<unsigned> jobs = ParseJobs(args[++i]);
      if (!jobs) return std::nullopt;
      plan.jobs = *jobs;
    } else if (args[i] == "--force") {
      plan.force = true;
    } else if (args[i] == "--evaluation") {
      plan.evaluation = true;
    } else if ((args[i] == "--settings" || args[i] == "--fields") && has_value) {
      (args[i] == "--settings" ? plan.settings : plan.fields_file) = args[i + 1];
      ++i;
    } else if (args[i].starts_with("--")) {
      return std::nullopt;
    } else {
      places.push_back(args[i]);
    }
  }
  if (places.size() != 2 || (!plan.fields_file.empty() && plan.settings.empty())) {
    return std::nullopt;
  }
  plan.dir = places[0];
  plan.outdir = places[1];
  return plan;
}

// One record: loaded as the window loads it, its report written as the report button writes it.
BatchRow RunRecord(const BatchPlan& plan, const fs::path& relative) {
  BatchRow row;
  row.path = relative.generic_string();
  CliShell shell(false);
  Viewer viewer(shell);
  const LoadOutcome outcome = OpenRecordFile(viewer, (plan.dir / relative).string());
  FillFromLoad(row, viewer, outcome, shell.Messages());
  if (!row.loaded) return row;
  if (plan.evaluation) {
    FillEvaluation(row, viewer);
    viewer.Report_Evaluation = true;
  }
  if (plan.form) {
    ReportFields given;
    if (plan.fields) {
      const auto found = plan.fields->find(row.path);
      if (found == plan.fields->end()) {
        row.message = kNoFieldsRow;
        return row;
      }
      given = found->second;
    }
    viewer.Report_Form = plan.form;
    viewer.Report_Form->fields = CompletedFields(given, viewer);
    if (const std::vector<std::string> problems = FieldProblems(viewer.Report_Form->fields);
        !problems.empty()) {
      row.message = problems.front();
      return row;
    }
  }

  fs::path report = plan.outdir / relative;
  report.replace_extension(plan.extension);
  std::error_code error;
  if (!plan.force && fs::exists(fs::symlink_status(report, error))) {
    row.message = kReportExists + report.string();
    return row;
  }
  SetReportChartSizes(viewer, std::nullopt);
  // Without --force a report that turned up since the check is not replaced either.
  row.reported =
      WriteReportFileOfFormat(viewer, report, plan.force ? WhenTaken::Replace : WhenTaken::Refuse);
  if (!row.reported && !shell.Messages().empty()) row.message = shell.Messages().back();
  return row;
}

// Runs the records on the plan's workers; a record not run (after an interrupt) has no row.
std::vector<std::optional<BatchRow>> RunAll(const BatchPlan& plan,
                                            const std::vector<fs::path>& records) {
  std::vector<std::optional<BatchRow>> rows(records.size());
  BatchProgress progress(stderr, records.size());
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t i; !interrupted.load() && (i = next.fetch_add(1)) < records.size();) {
      BatchRow row;
      try {
        row = RunRecord(plan, records[i]);
      } catch (const std::exception& failure) {
        row.path = records[i].generic_string();
        row.message = failure.what();
      }
      progress.Finished(row.path, row.reported ? "reported" : row.message);
      rows[i] = std::move(row);
    }
  };
  std::vector<std::thread> workers;
  const std::size_t count =
      std::min<std::size_t>(plan.jobs, std::max<std::size_t>(1, records.size()));
  for (std::size_t w = 1; w < count; ++w) workers.emplace_back(work);
  work();
  for (std::thread& worker : workers) worker.join();
  progress.Close();
  return rows;
}

// Writes the table beside the reports, through a temporary file renamed into place.
bool WriteSummary(const fs::path& outdir, const std::vector<BatchRow>& rows, bool evaluation) {
  const fs::path target = outdir / "summary.csv";
  const std::optional<std::string> failure =
      WriteFileAtomically(target, SummaryCsv(rows, evaluation));
  if (failure)
    std::fprintf(stderr, "qta-cli batch: cannot write %s: %s\n", target.c_str(), failure->c_str());
  return !failure;
}

// The test-report form of the plan's settings and its fields file; a problem is told and gives
// the status to end with.
std::optional<int> ReadForm(BatchPlan& plan) {
  if (plan.settings.empty()) return std::nullopt;
  if (const std::optional<int> status = ReadFormSettings("batch", plan.settings, plan.form)) {
    return status;
  }
  if (plan.fields_file.empty()) return std::nullopt;
  std::string problem;
  const std::optional<std::string> bytes = FileBytes(plan.fields_file, problem);
  if (bytes) plan.fields = FieldsFromCsv(*bytes, problem);
  if (!plan.fields) {
    std::fprintf(stderr, "qta-cli batch: %s: %s\n", plan.fields_file.c_str(), problem.c_str());
    return 2;
  }
  bool usable = true;
  for (const auto& [path, fields] : *plan.fields) {
    usable = FieldsUsable("batch", plan.fields_file + ": " + path, fields) && usable;
  }
  if (!usable) return 2;
  if (!plan.form) {
    std::fputs(
        "qta-cli batch: note: the lab settings do not ask for the test-report form; the "
        "fields are not used\n",
        stderr);
  }
  return std::nullopt;
}

}  // namespace

int RunBatch(const std::vector<std::string>& args) {
  std::optional<BatchPlan> plan = ParseArguments(args);
  if (!plan) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (const std::optional<int> status = ReadForm(*plan)) return *status;
  CatchInterrupts();
  std::error_code error;
  if (!fs::is_directory(plan->dir, error)) {
    std::fprintf(stderr, "qta-cli batch: %s is not a folder\n", plan->dir.c_str());
    return 2;
  }
  fs::create_directories(plan->outdir, error);
  if (!fs::is_directory(plan->outdir, error)) {
    std::fprintf(stderr, "qta-cli batch: cannot create the folder %s\n", plan->outdir.c_str());
    return 1;
  }
  std::vector<fs::path> records;
  try {
    records = FindRecords(plan->dir, plan->outdir);
  } catch (const fs::filesystem_error& failure) {
    std::fprintf(stderr, "qta-cli batch: %s\n", failure.what());
    return 1;
  }

  // Every report allocates and frees pictures of several hundred kilobytes; kept in the heap
  // instead of being handed back to the system, they cost no fresh page faults per record.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 128 << 20);
  OffscreenGui gui;
  const std::vector<std::optional<BatchRow>> results = RunAll(*plan, records);

  std::vector<BatchRow> rows;
  bool all_reported = !interrupted.load();
  for (const std::optional<BatchRow>& row : results) {
    if (!row) continue;
    all_reported = all_reported && row->reported;
    rows.push_back(*row);
  }
  if (!WriteSummary(plan->outdir, rows, plan->evaluation)) return 1;
  if (interrupted.load()) {
    std::fprintf(stderr, "qta-cli batch: interrupted after %zu of %zu records\n", rows.size(),
                 records.size());
  }
  return all_reported ? 0 : 1;
}

}  // namespace qta::cli
