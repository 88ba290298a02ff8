#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "output/report_folder.h"

namespace qta {

// The temporary directory is shared by every user: the folder carries the user's number, and
// only a folder of the user's own that nobody else may enter is taken.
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

}  // namespace qta
