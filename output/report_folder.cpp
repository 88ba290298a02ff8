/*
 * Names new reports and tidies the report folder. ReportPath stamps a name with the local time.
 * EarlierReportOpen and RemoveOldReports each walk the folder and ask HasLockFile, which looks for
 * every name LockFileNames gives beside a report. Directory errors end a walk quietly instead of
 * throwing, so a missing or unreadable folder yields no open report and removes nothing.
 */
#include "output/report_folder.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include "system/native_path.h"

namespace qta {
namespace {

constexpr char kReportPrefix[] = "qta-report-";
constexpr char kReportExtension[] = ".docx";

// With the error_code overload, a failing check (such as a folder that may not be read) does not
// throw and counts as absent.
bool Exists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

// Whether a word processor holds the report `name` in `folder` open: a lock file of it stands
// beside it.
bool HasLockFile(const std::filesystem::path& folder, const std::string& name) {
  const std::vector<std::string> locks = LockFileNames(name);
  return std::any_of(locks.begin(), locks.end(),
                     [&](const std::string& lock) { return Exists(folder / NativePath(lock)); });
}

}  // namespace

std::vector<std::string> LockFileNames(const std::string& name) {
  std::vector<std::string> names = {".~lock." + name + "#", "~$" + name};
  // For "qta-report-x.docx" the third name is "~$a-report-x.docx". Names of one or two characters
  // get only the first two lock names.
  if (name.size() > 2) names.push_back("~$" + name.substr(2));
  return names;
}

std::optional<std::filesystem::path> EarlierReportOpen(const std::filesystem::path& folder) {
  std::error_code error;
  // The walk stops at the first error, including that of a missing folder, which then holds no
  // open report.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    const std::filesystem::path& report = it->path();
    // Word's lock files end in .docx too; they are no reports.
    if (report.extension() != kReportExtension || report.filename().string().starts_with("~$")) {
      continue;
    }
    if (HasLockFile(folder, report.filename().string())) return report;
  }
  return std::nullopt;
}

void RemoveOldReports(const std::filesystem::path& folder, std::filesystem::file_time_type now,
                      int kept_days) {
  // With kept_days 7, only a report last written before now minus seven days is old; one written
  // exactly at that bound is kept, since ">= oldest" skips it.
  const auto oldest = now - std::chrono::days(kept_days);
  std::error_code error;
  std::vector<std::filesystem::path> old;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    const std::filesystem::path& report = it->path();
    const std::string name = report.filename().string();
    std::error_code unknown;
    if (!name.starts_with(kReportPrefix) || report.extension() != kReportExtension ||
        !it->is_regular_file(unknown) || it->last_write_time(unknown) >= oldest || unknown) {
      continue;
    }
    // Paths are gathered first and removed after the walk, so the folder is not changed while it
    // is being iterated.
    if (!HasLockFile(folder, name)) old.push_back(report);
  }
  // A report a program still holds open without sharing its deletion stays (Windows refuses).
  for (const std::filesystem::path& report : old) std::filesystem::remove(report, error);
}

std::filesystem::path ReportPath(const std::filesystem::path& folder, const std::tm& local_time) {
  char stamp[32];
  // The stamp is 15 characters, well inside the 32-byte buffer.
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local_time);
  return folder / (kReportPrefix + std::string(stamp) + kReportExtension);
}

}  // namespace qta
