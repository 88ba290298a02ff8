#pragma once

#include <filesystem>
#include <vector>

namespace qta::cli {

// The records under `dir` (*.QTA and *.qta, in every subfolder; symbolic links to folders are
// not followed, and the folder `skip` is left out), as paths relative to `dir` in byte order of
// their generic form. Throws std::filesystem::filesystem_error when `dir` cannot be read.
std::vector<std::filesystem::path> FindRecords(const std::filesystem::path& dir,
                                               const std::filesystem::path& skip);

}  // namespace qta::cli
