// qta-cli batch DIR OUTDIR [--format docx|pdf] [--size WxH] [--evaluation] [--settings FILE.ini
// [--fields FILE.csv]] [--jobs N] [--force]: the report of every record under DIR, written to
// OUTDIR at the same relative path, and OUTDIR/summary.csv with one row per record and per folder
// that could not be searched. Records run in parallel, each with its own viewer, by the same Open
// command and report sequence as the window. Nothing is written through a link to a folder inside
// OUTDIR. Lab settings that ask for the test-report form give it to every report, with each
// record's fields from its row of the CSV file.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "app/cli/batch_process.h"
#include "app/cli/batch_progress.h"
#include "app/cli/batch_row.h"
#include "app/cli/cli_shell.h"
#include "app/cli/command_help.h"
#include "app/cli/commands.h"
#include "app/cli/fields_files.h"
#include "app/cli/form_options.h"
#include "app/cli/jobs_option.h"
#include "app/cli/lasting_threads.h"
#include "app/cli/offscreen_gui.h"
#include "app/cli/reading_budget.h"
#include "app/cli/record_finder.h"
#include "app/cli/report_charts.h"
#include "app/cli/report_names.h"
#include "app/cli/size_option.h"
#include "lab/report_fields.h"
#include "lab/report_number.h"
#include "output/interrupts.h"
#include "output/output_file.h"
#include "record/open_command.h"
#include "report/pdf/pdf_report.h"
#include "report/report_run.h"
#include "system/console_text.h"
#include "system/native_path.h"
#include "system/path_text.h"
#include "viewer/viewer.h"

namespace qta::cli {
namespace {

namespace fs = std::filesystem;

constexpr char kReportExists[] = "报告文件已存在，未覆盖：";
constexpr char kReportRenamed[] = "同一文件夹中另有同名记录，报告名为：";
constexpr char kFolderUnsearchable[] = "无法查阅此文件夹";
constexpr char kNoFieldsRow[] = "检测报告字段文件中没有此记录";
constexpr char kSummaryName[] = "summary.csv";

struct BatchPlan {
  fs::path dir;
  fs::path outdir;
  std::string extension = ".docx";
  std::optional<ChartSize> size;
  unsigned jobs = MachineCores();
  bool force = false;
  bool evaluation = false;
  std::string settings;
  std::string fields_file;
  // The test-report form, and each record's fields by its path where a fields file was given.
  std::optional<ReportForm> form;
  std::optional<std::map<std::string, ReportFields>> fields;
};

// One row's work: a record and its report, or a folder that could not be searched.
struct BatchItem {
  FoundPath found;
  ReportName report;        // relative to OUTDIR
  std::uintmax_t size = 0;  // the record's bytes, where known
};

// Records up to this size are read side by side whatever the largest one.
constexpr std::uintmax_t kSmallRecords = std::uintmax_t{16} << 20;

// Set by the first Ctrl-C (or SIGTERM): no further record is started; those running finish. A
// second one ends the program, its temporary files removed.
std::atomic<bool> interrupted{false};

void OnFirstInterrupt() { interrupted.store(true); }

std::optional<BatchPlan> ParseArguments(const std::vector<std::string>& args) {
  BatchPlan plan;
  std::vector<std::string> places;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const bool has_value = i + 1 < args.size();
    if (args[i] == "--format" && has_value) {
      const std::string format = args[++i];
      if (format != "docx" && format != "pdf") return std::nullopt;
      plan.extension = "." + format;
    } else if (args[i] == "--size" && has_value) {
      plan.size = ParseChartSize(args[++i]);
      if (!plan.size) {
        PrintText(stderr, "qta-cli batch: %s", kSizeRule);
        return std::nullopt;
      }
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
  plan.dir = NativePath(places[0]);
  plan.outdir = NativePath(places[1]);
  return plan;
}

// One record: loaded as the window loads it, its report written as the report button writes it,
// into the folders below OUTDIR, made without following a link.
BatchRow RunRecord(const BatchPlan& plan, const fs::path& relative, const ReportName& name) {
  BatchRow row;
  row.path = PathText(relative.generic_string());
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
    NoteRecordMismatches("batch", row.path, given, viewer);
    viewer.Report_Form = plan.form;
    viewer.Report_Form->fields = CompletedFields(given, viewer);
    if (const std::vector<std::string> missing = MissingFields(viewer.Report_Form->fields);
        !missing.empty()) {
      row.message = MissingFieldsText(missing);
      return row;
    }
    if (const std::vector<std::string> problems = FieldProblems(viewer.Report_Form->fields);
        !problems.empty()) {
      row.message = problems.front();
      return row;
    }
  }

  const fs::path report = plan.outdir / name.path;
  if (const std::optional<std::string> failure =
          MakeFoldersBelow(plan.outdir, name.path.parent_path())) {
    row.message = kReportNotWritten + PathText(report.string()) + "（" + *failure + "）";
    return row;
  }
  std::error_code error;
  if (!plan.force && fs::exists(fs::symlink_status(report, error))) {
    row.message = kReportExists + PathText(report.string());
    return row;
  }
  SetReportChartSizes(viewer, plan.size);
  // Without --force a report that turned up since the check is not replaced either.
  row.reported = WriteReportFileOfFormat(
      viewer, report, WriteRule(plan.force ? WhenTaken::Replace : WhenTaken::Refuse, plan.outdir));
  if (!row.reported && !shell.Messages().empty()) {
    row.message = shell.Messages().back();
  } else if (name.whole_name) {
    row.message = kReportRenamed + PathText(name.path.filename().string());
  }
  return row;
}

BatchRow RunItem(const BatchPlan& plan, const BatchItem& item) {
  if (!item.found.unsearchable) return RunRecord(plan, item.found.relative, item.report);
  BatchRow row;
  row.path = PathText(item.found.relative.generic_string());
  row.message = std::string(kFolderUnsearchable) + "（" + *item.found.unsearchable + "）";
  return row;
}

// The records and folders found, each record with its report.
std::vector<BatchItem> PlanItems(const BatchPlan& plan, std::vector<FoundPath> found) {
  std::vector<fs::path> records;
  for (const FoundPath& path : found) {
    if (!path.unsearchable) records.push_back(path.relative);
  }
  const std::vector<ReportName> reports = ReportNames(records, plan.extension);
  std::vector<BatchItem> items;
  std::size_t next_report = 0;
  for (FoundPath& path : found) {
    const bool is_record = !path.unsearchable;
    std::error_code error;
    const std::uintmax_t size = is_record ? fs::file_size(plan.dir / path.relative, error) : 0;
    items.push_back(
        {std::move(path), is_record ? reports[next_report++] : ReportName{}, error ? 0 : size});
  }
  return items;
}

// Runs the records on the plan's workers; a record not run (after an interrupt) has no row. The
// records read at once hold no more bytes than the largest record (or kSmallRecords), so that
// large records are read one at a time and the memory stays that of one of them.
std::vector<std::optional<BatchRow>> RunAll(const BatchPlan& plan,
                                            const std::vector<BatchItem>& items) {
  std::vector<std::optional<BatchRow>> rows(items.size());
  BatchProgress progress(stderr, items.size());
  std::uintmax_t largest = kSmallRecords;
  for (const BatchItem& item : items) largest = std::max(largest, item.size);
  ReadingBudget budget(largest);
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t i;
         !interrupted.load() && !ReportCounterLost() && (i = next.fetch_add(1)) < items.size();) {
      BatchRow row;
      budget.Take(items[i].size);
      try {
        row = RunItem(plan, items[i]);
      } catch (const std::exception& failure) {
        row.path = PathText(items[i].found.relative.generic_string());
        row.message = failure.what();
      }
      budget.Give(items[i].size);
      progress.Finished(row.path, row.reported ? "reported" : row.message);
      rows[i] = std::move(row);
    }
  };
  RunOnLastingThreads(std::min<std::size_t>(plan.jobs, std::max<std::size_t>(1, items.size())),
                      work);
  progress.Close();
  return rows;
}

// Writes the table beside the reports, through a temporary file renamed into place; an earlier
// table is replaced only with --force, else the table takes the next free name (summary-2.csv),
// which is told.
bool WriteSummary(const BatchPlan& plan, const std::vector<BatchRow>& rows) {
  const fs::path target = plan.outdir / kSummaryName;
  fs::path written;
  const std::optional<std::string> failure = WriteFileAtomically(
      target, SummaryCsv(rows, plan.evaluation),
      WriteRule(plan.force ? WhenTaken::Replace : WhenTaken::NextName, plan.outdir), &written);
  if (failure) {
    PrintText(stderr, "qta-cli batch: cannot write %s: %s\n", PathText(target.string()).c_str(),
              failure->c_str());
  } else if (written != target) {
    PrintText(stderr, "qta-cli batch: %s exists; the table is %s\n",
              PathText(target.string()).c_str(), PathText(written.string()).c_str());
  }
  return !failure;
}

// The test-report form of the plan's settings; a problem is told and gives the status to end
// with.
std::optional<int> ReadForm(BatchPlan& plan) {
  if (plan.settings.empty()) return std::nullopt;
  return ReadFormSettings("batch", plan.settings, plan.form);
}

// The fields of the records found from the plan's fields file, read row by row: every row is
// checked, the rows of the records found are kept. A problem is told and gives the status 2.
std::optional<int> ReadFields(BatchPlan& plan, const std::vector<BatchItem>& items) {
  if (plan.fields_file.empty()) return std::nullopt;
  std::set<std::string> records;
  for (const BatchItem& item : items) {
    if (!item.found.unsearchable) records.insert(PathText(item.found.relative.generic_string()));
  }
  std::string problem;
  plan.fields =
      FieldsFromCsvFile(NativePath(plan.fields_file), problem,
                        [&records](const std::string& path) { return records.contains(path); });
  if (!plan.fields) {
    PrintText(stderr, "qta-cli batch: %s: %s\n", PathText(plan.fields_file).c_str(),
              problem.c_str());
    return 2;
  }
  if (!plan.form) {
    WriteText(stderr,
              "qta-cli batch: note: the lab settings do not ask for the test-report form; the "
              "fields are not used\n");
  }
  return std::nullopt;
}

}  // namespace

int RunBatch(const std::vector<std::string>& args) {
  std::optional<BatchPlan> plan = ParseArguments(args);
  if (!plan) {
    WriteText(stderr, UsageOf("batch"));
    return 2;
  }
  if (const std::optional<int> status = ReadForm(*plan)) return *status;
  std::error_code error;
  if (!fs::is_directory(plan->dir, error)) {
    PrintText(stderr, "qta-cli batch: %s is not a folder\n", PathText(plan->dir.string()).c_str());
    return 2;
  }
  const std::vector<BatchItem> items = PlanItems(*plan, FindRecords(plan->dir, plan->outdir));
  if (const std::optional<int> status = ReadFields(*plan, items)) return *status;
  plan->jobs = Workers("batch", plan->jobs);
  RemoveTemporariesOnInterrupt(OnFirstInterrupt);
  fs::create_directories(plan->outdir, error);
  if (!fs::is_directory(plan->outdir, error)) {
    PrintText(stderr, "qta-cli batch: cannot create the folder %s\n",
              PathText(plan->outdir.string()).c_str());
    return 1;
  }

  // Every report allocates and frees pictures of several hundred kilobytes; kept in the heap
  // instead of being handed back to the system, they cost no fresh page faults per record.
  KeepFreedPicturesInTheHeap();
  OffscreenGui gui;
  const std::vector<std::optional<BatchRow>> results = RunAll(*plan, items);

  std::vector<BatchRow> rows;
  const bool stopped = interrupted.load() || ReportCounterLost();
  bool all_reported = !stopped;
  for (const std::optional<BatchRow>& row : results) {
    if (!row) continue;
    all_reported = all_reported && row->reported;
    rows.push_back(*row);
  }
  if (!WriteSummary(*plan, rows)) return 1;
  if (ReportCounterLost()) {
    PrintText(stderr,
              "qta-cli batch: stopped after %zu of %zu records: the report-number counter "
              "no longer holds the numbers this run gave out (see the table)\n",
              rows.size(), items.size());
  } else if (interrupted.load()) {
    PrintText(stderr, "qta-cli batch: interrupted after %zu of %zu records\n", rows.size(),
              items.size());
  }
  return all_reported ? 0 : 1;
}

}  // namespace qta::cli
