/*
 * Names report files by timestamp and tells whether an earlier report in the folder is still open.
 * It does this by looking, for each .docx file, for the lock files that word processors leave
 * beside an open document.
 */
#include "report/report_folder.h"

#include <system_error>

#include "viewer/native_path.h"

namespace qta {
namespace {

constexpr char kReportExtension[] = ".docx";

bool Exists(const std::filesystem::path& path) {
  std::error_code error;
  // The error_code overload turns an inaccessible path into "missing" instead of an exception.
  return std::filesystem::exists(path, error);
}

}  // namespace

std::vector<std::string> LockFileNames(const std::string& name) {
  // For "ab.docx" this gives ".~lock.ab.docx#", "~$ab.docx" and "~$.docx"; the third drops the
  // name's first two characters. Names of two characters or fewer get only the first two.
  std::vector<std::string> names = {".~lock." + name + "#", "~$" + name};
  if (name.size() > 2) names.push_back("~$" + name.substr(2));
  return names;
}

std::optional<std::filesystem::path> EarlierReportOpen(const std::filesystem::path& folder) {
  std::error_code error;
  // Any iteration error, including a missing folder, ends the scan quietly and reports no open
  // document.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    const std::filesystem::path& report = it->path();
    // Word's lock files end in .docx too; they are no reports.
    if (report.extension() != kReportExtension || report.filename().string().starts_with("~$")) {
      continue;
    }
    for (const std::string& lock : LockFileNames(report.filename().string())) {
      if (Exists(folder / NativePath(lock))) return report;
    }
  }
  return std::nullopt;
}

std::filesystem::path ReportPath(const std::filesystem::path& folder, const std::tm& local_time) {
  char stamp[32];
  // The stamp has 15 characters, well inside the buffer. Reports made within the same second get
  // the same path.
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local_time);
  return folder / (std::string("qta-report-") + stamp + kReportExtension);
}

}  // namespace qta
