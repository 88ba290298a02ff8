#include "catalogue/schema.h"

#include <string>

#include "catalogue/sqlite_handle.h"

namespace qta::catalogue {

const std::vector<std::string_view>& SchemaSteps() {
  // Built once, on the first call; the views point into string literals, so they stay valid for
  // the whole run of the program.
  static const std::vector<std::string_view> steps = {
      // 1: the registered folders, one row per record file under them with what its summary
      // and evaluation hold, its stages, and the folders a scan could not search.
      R"(
CREATE TABLE roots (
  id INTEGER PRIMARY KEY,
  path TEXT NOT NULL,             -- as the caption shows it
  path_bytes BLOB NOT NULL UNIQUE,
  available INTEGER NOT NULL DEFAULT 1,
  scanned_at TEXT
);
CREATE TABLE records (
  id INTEGER PRIMARY KEY,
  root_id INTEGER NOT NULL REFERENCES roots(id) ON DELETE CASCADE,
  relative_path TEXT NOT NULL,    -- below the root, "/" between folders, as the caption shows it
  relative_bytes BLOB NOT NULL,
  size INTEGER NOT NULL,
  modified_ns INTEGER NOT NULL,
  hash INTEGER NOT NULL,          -- XXH3 (64 bits) of the file's bytes
  available INTEGER NOT NULL DEFAULT 1,
  loaded INTEGER NOT NULL,
  message TEXT NOT NULL DEFAULT '',
  faulty_lines INTEGER NOT NULL DEFAULT 0,
  component TEXT NOT NULL DEFAULT '',
  sweep_from_rpm REAL,
  sweep_to_rpm REAL,
  completion_time TEXT NOT NULL DEFAULT '',
  completion_date TEXT,           -- YYYY-MM-DD where the completion time parses
  stage_count INTEGER,
  total_aging_min REAL,
  resonance_before_rpm REAL,
  peak_before_g REAL,
  resonance_after_rpm REAL,
  peak_after_g REAL,
  shift_rpm REAL,
  acceleration_change_g REAL,
  bandwidth_before_rpm REAL,
  bandwidth_after_rpm REAL,
  item_a INTEGER, item_b INTEGER, item_c INTEGER, item_d INTEGER, item_e INTEGER, item_f INTEGER,
  achieved INTEGER,
  indexed_at TEXT NOT NULL,
  indexed_by TEXT NOT NULL,
  UNIQUE (root_id, relative_bytes)
);
CREATE INDEX records_hash ON records (hash, size);
CREATE INDEX records_completion ON records (completion_date);
CREATE TABLE stages (
  record_id INTEGER NOT NULL REFERENCES records(id) ON DELETE CASCADE,
  number INTEGER NOT NULL,
  speed_rpm REAL,
  time_min REAL,
  PRIMARY KEY (record_id, number)
);
CREATE TABLE unsearchable (
  root_id INTEGER NOT NULL REFERENCES roots(id) ON DELETE CASCADE,
  relative_path TEXT NOT NULL,
  relative_bytes BLOB NOT NULL,
  reason TEXT NOT NULL
);
)",
  };
  return steps;
}

// With one step today, a fresh file at version 0 ends at version 1.
std::int64_t SchemaVersion() { return static_cast<std::int64_t>(SchemaSteps().size()); }

void Migrate(Database& db, std::int64_t from) {
  // This check comes before locking, so an up-to-date catalogue opens without waiting for the
  // write lock.
  if (from >= SchemaVersion()) return;
  WriteTransaction transaction(db);
  // Another writer may have brought it up to date while this one waited for the lock.
  from = db.IntPragma("user_version");
  // steps[k] takes version k to k + 1, so a file at version 0 starts with steps[0] and runs up to
  // the last step.
  for (std::int64_t step = from; step < SchemaVersion(); ++step) {
    db.Execute(SchemaSteps()[static_cast<std::size_t>(step)]);
  }
  // This is written even when the reread showed nothing left to do, in which case the stored value
  // stays the same.
  db.Execute("PRAGMA user_version = " + std::to_string(SchemaVersion()));
  transaction.Commit();
}

}  // namespace qta::catalogue
