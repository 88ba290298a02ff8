#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qta::cli {

// What the search of a batch's folder found: a record to read (a name ending in .QTA or .qta,
// whatever it is: a file, a link, a FIFO, ...; reading it says what is wrong with it), or a
// folder that could not be searched, with the reason.
struct FoundPath {
  std::filesystem::path relative;  // to the folder searched; "." for that folder itself
  std::optional<std::string> unsearchable;
};

// Searches `dir` and every folder below it (links to folders are not followed, the folder `skip`
// is left out), in byte order of the paths' generic form.
std::vector<FoundPath> FindRecords(const std::filesystem::path& dir,
                                   const std::filesystem::path& skip);

}  // namespace qta::cli
