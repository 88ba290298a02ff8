#include "report/report_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace qta {
namespace {

constexpr char kReportExtension[] = ".docx";

bool Exists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

}  // namespace

std::filesystem::path ReportFolder() {
  std::error_code error;
  std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
  if (error) temporary = "/tmp";
  return temporary / ("qta-reports-" + std::to_string(geteuid()));
}

std::optional<std::string> PreparePrivateFolder(const std::filesystem::path& folder) {
  if (mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST) return std::strerror(errno);
  struct stat status {};
  if (lstat(folder.c_str(), &status) != 0) return std::strerror(errno);
  if (!S_ISDIR(status.st_mode)) return "不是文件夹";
  if (status.st_uid != geteuid()) return "文件夹属于其他用户";
  if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0) return "文件夹可被其他用户访问";
  return std::nullopt;
}

std::vector<std::string> LockFileNames(const std::string& name) {
  std::vector<std::string> names = {".~lock." + name + "#", "~$" + name};
  if (name.size() > 2) names.push_back("~$" + name.substr(2));
  return names;
}

std::optional<std::filesystem::path> EarlierReportOpen(const std::filesystem::path& folder) {
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    const std::filesystem::path& report = it->path();
    // Word's lock files end in .docx too; they are no reports.
    if (report.extension() != kReportExtension || report.filename().string().starts_with("~$")) {
      continue;
    }
    for (const std::string& lock : LockFileNames(report.filename().string())) {
      if (Exists(folder / lock)) return report;
    }
  }
  return std::nullopt;
}

std::filesystem::path ReportPath(const std::filesystem::path& folder, const std::tm& local_time) {
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local_time);
  return folder / (std::string("qta-report-") + stamp + kReportExtension);
}

}  // namespace qta
