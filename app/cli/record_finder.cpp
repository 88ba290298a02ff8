#include "app/cli/record_finder.h"

#include <algorithm>
#include <system_error>

namespace qta::cli {
namespace {

bool IsRecordName(const std::filesystem::path& file) {
  const std::string extension = file.extension().string();
  return extension == ".QTA" || extension == ".qta";
}

bool SameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code error;
  return std::filesystem::equivalent(a, b, error);
}

}  // namespace

std::vector<std::filesystem::path> FindRecords(const std::filesystem::path& dir,
                                               const std::filesystem::path& skip) {
  namespace fs = std::filesystem;
  std::vector<fs::path> records;
  fs::recursive_directory_iterator entry(dir, fs::directory_options::skip_permission_denied);
  for (; entry != fs::recursive_directory_iterator(); ++entry) {
    std::error_code error;
    if (entry->is_directory(error) && !entry->is_symlink(error)) {
      if (SameFolder(entry->path(), skip)) entry.disable_recursion_pending();
      continue;
    }
    if (IsRecordName(entry->path()) && entry->is_regular_file(error)) {
      records.push_back(entry->path().lexically_relative(dir));
    }
  }
  std::sort(records.begin(), records.end(), [](const fs::path& a, const fs::path& b) {
    return a.generic_string() < b.generic_string();
  });
  return records;
}

}  // namespace qta::cli
