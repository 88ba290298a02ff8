#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "catalogue/record_facts.h"

namespace qta::catalogue {

class Database;

// Where a record file lies and what its bytes were when it was read.
struct FileStamp {
  std::int64_t root_id = 0;
  std::filesystem::path relative;
  std::int64_t size = 0;
  std::int64_t modified_ns = 0;
  std::uint64_t hash = 0;
};

// Who wrote a row, and when (UTC, ISO 8601).
struct IndexedBy {
  std::string program;
  std::string at;
};

// The row of the file at the stamp's place, with its stages, replacing any row there. The caller
// holds the write transaction.
void WriteRecordRow(Database& db, const FileStamp& stamp, const RecordFacts& facts,
                    const IndexedBy& by);

// The row `id` now lies at the stamp's place, with the stamp's time (a move keeps the content);
// false where there is no such row any more (another indexer removed it).
bool MoveRecordRow(Database& db, std::int64_t id, const FileStamp& stamp);

// A relative path as rows keep it: "/" between folders, as the file system's bytes and as the
// caption shows it.
std::string RelativeBytes(const std::filesystem::path& relative);
std::string RelativeText(const std::filesystem::path& relative);

}  // namespace qta::catalogue
