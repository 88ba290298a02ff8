#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qta::catalogue {

class Database;

// What a search of a root found: a record (by its name) or a folder that could not be searched,
// with the reason; the path relative to the root, "." for the root itself.
struct FoundFile {
  std::filesystem::path relative;
  std::optional<std::string> unsearchable;
};

// What indexing takes from the program that runs it.
struct IndexTools {
  // The records and unsearchable folders under a root.
  std::function<std::vector<FoundFile>(const std::filesystem::path& root)> find;
  // Runs `work` on `count` threads at once and returns when each has returned.
  std::function<void(std::size_t count, const std::function<void()>& work)> run;
  std::size_t workers = 1;
  // Set from outside (Ctrl-C): no further record is read; what was read is kept.
  const std::atomic<bool>* stop = nullptr;
  // Told of each record read, with its path as the caption shows it; called by one worker at a
  // time. May be empty.
  std::function<void(std::size_t done, std::size_t total, const std::string& path)> progress;
  // The program and version that index, kept in each row it writes.
  std::string indexed_by;
};

struct IndexSummary {
  std::size_t unchanged = 0;  // size and time as before: not read
  std::size_t read = 0;       // new or changed: read and evaluated
  std::size_t failed = 0;     // of those read, the ones that did not load
  std::size_t moved = 0;      // recognised by their hash at a new path
  std::size_t removed = 0;    // gone from the disk
  // The folders that could not be searched, each as "PATH: reason".
  std::vector<std::string> unsearchable;
  std::vector<std::string> unavailable_roots;  // not reached: their rows kept, marked
  bool stopped = false;                        // interrupted before every record was read
};

// Brings the catalogue's rows of `roots` (registered where new) up to date with the disk: records
// whose size or modification time changed, or that are new, are read on the tools' workers; a
// new path whose bytes hash as a row that is gone takes that row over (a move or rename); rows
// gone from a root that was searched are removed once every record was read; a root that cannot
// be reached keeps its rows, marked unavailable, as do folders that could not be searched.
// Rows are committed as they come, so that an interrupted run keeps what it read. Throws
// SqliteError.
IndexSummary IndexRoots(Database& db, const std::vector<std::filesystem::path>& roots,
                        const IndexTools& tools);

}  // namespace qta::catalogue
