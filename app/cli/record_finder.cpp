/*
 * Walks the folder tree depth first through Search, gathering record names and unsearchable
 * folders into one list, then sorts it so the order does not depend on how the system lists a
 * folder.
 */
#include "app/cli/record_finder.h"

#include <algorithm>
#include <system_error>

#include "record/file_problem.h"

namespace qta::cli {
namespace {

namespace fs = std::filesystem;

bool IsRecordName(const fs::path& file) {
  const std::string extension = file.extension().string();
  return extension == ".QTA" || extension == ".qta";
}

bool SameFolder(const fs::path& a, const fs::path& b) {
  std::error_code error;
  return fs::equivalent(a, b, error);
}

void Search(const fs::path& dir, const fs::path& relative, const fs::path& skip,
            std::vector<FoundPath>& found) {
  std::error_code error;
  fs::directory_iterator entries(dir / relative, error);
  for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
    const fs::path path = relative / entries->path().filename();
    std::error_code kind_error;
    // The link's own status is read, so a link to a folder is never entered; an entry whose status
    // cannot be read is taken for a file.
    if (entries->symlink_status(kind_error).type() == fs::file_type::directory) {
      // equivalent gives false on an error, such as a skip folder that does not exist, so the
      // folder is then searched.
      if (!SameFolder(entries->path(), skip)) Search(dir, path, skip, found);
    } else if (IsRecordName(path)) {
      found.push_back({path, std::nullopt});
    }
  }
  // A listing that fails part way keeps the records already found and adds the folder with its
  // reason.
  if (error) found.push_back({relative.empty() ? "." : relative, FileProblemText(error)});
}

}  // namespace

std::vector<FoundPath> FindRecords(const fs::path& dir, const fs::path& skip) {
  std::vector<FoundPath> found;
  Search(dir, {}, skip, found);
  std::sort(found.begin(), found.end(), [](const FoundPath& a, const FoundPath& b) {
    return a.relative.generic_string() < b.relative.generic_string();
  });
  return found;
}

}  // namespace qta::cli
