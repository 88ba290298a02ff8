#include <windows.h>

#include <string>
#include <system_error>

#include "output/report_folder.h"

namespace qta {

// Windows gives every user a temporary folder of their own (%TEMP% under the user's profile,
// which other users may not enter), so the report folder needs no owner in its name.
std::filesystem::path ReportFolder() {
  std::error_code error;
  const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
  return (error ? std::filesystem::current_path(error) : temporary) / "qta-reports";
}

// A folder of our own under the user's temporary folder: made where missing; refused where the
// name is a file or a link (a symbolic link or junction could lead the reports elsewhere).
std::optional<std::string> PreparePrivateFolder(const std::filesystem::path& folder) {
  if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
    return std::system_category().message(static_cast<int>(GetLastError()));
  }
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    return std::system_category().message(static_cast<int>(GetLastError()));
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ||
      (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    return "不是文件夹";
  }
  return std::nullopt;
}

}  // namespace qta
