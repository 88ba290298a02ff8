#include "catalogue/catalogue_file.h"

#include <sqlite3.h>

#include <system_error>

#include "catalogue/schema.h"
#include "record/file_problem.h"
#include "system/native_path.h"
#include "system/path_text.h"

namespace qta::catalogue {
namespace {

namespace fs = std::filesystem;

std::string Shown(const fs::path& file) { return PathText(PathString(file)); }

bool IsDamage(int code) { return code == SQLITE_CORRUPT || code == SQLITE_NOTADB; }

bool IsUnwritable(int code) {
  return code == SQLITE_READONLY || code == SQLITE_CANTOPEN || code == SQLITE_PERM ||
         code == SQLITE_AUTH;
}

// SQLite reads the file's header, and a sample of its pages, only when asked.
void CheckIntact(Database& db) {
  Statement check(db, "PRAGMA quick_check");
  if (!check.Step() || check.Text(0) != "ok") {
    throw SqliteError("quick_check: " + check.Text(0), SQLITE_CORRUPT);
  }
}

// The schema version of an intact catalogue, refused when a newer program wrote it.
std::int64_t VersionOf(Database& db, const fs::path& file) {
  const std::int64_t version = db.IntPragma("user_version");
  if (version > SchemaVersion()) {
    throw CatalogueRefused("the catalogue " + Shown(file) +
                           " was written by a newer program (schema version " +
                           std::to_string(version) + "; this one knows up to " +
                           std::to_string(SchemaVersion()) + "); it is left as it is");
  }
  return version;
}

CatalogueRefused RefusalOf(const fs::path& file, const SqliteError& error) {
  if (error.Code() == SQLITE_BUSY || error.Code() == SQLITE_LOCKED) {
    return CatalogueRefused("the catalogue " + Shown(file) +
                            " is being written by another program for longer than this one "
                            "waits; try again when it has finished");
  }
  if (IsUnwritable(error.Code())) {
    return CatalogueRefused("cannot write the catalogue " + Shown(file) + ": " + error.what());
  }
  return CatalogueRefused("cannot use the catalogue " + Shown(file) + ": " + error.what());
}

// Renames a damaged catalogue, with its WAL and shared-memory files, to the first free name
// FILE.damaged, FILE.damaged-2, ...
fs::path SetAside(const fs::path& file) {
  fs::path target;
  std::error_code error;
  for (int n = 1;; ++n) {
    target = file;
    target += n == 1 ? ".damaged" : ".damaged-" + std::to_string(n);
    if (!fs::exists(fs::symlink_status(target, error))) break;
  }
  fs::rename(file, target, error);
  if (error) {
    throw CatalogueRefused("the catalogue " + Shown(file) +
                           " is damaged and cannot be set aside: " + FileProblemText(error));
  }
  for (const char* companion : {"-wal", "-shm"}) {
    fs::path from = file, to = target;
    from += companion;
    to += companion;
    fs::rename(from, to, error);
  }
  return target;
}

std::unique_ptr<Database> OpenIntactForWriting(const fs::path& file) {
  auto db = std::make_unique<Database>(PathString(file), Database::Access::Write);
  if (db->ReadOnly()) throw SqliteError("the file is read-only", SQLITE_READONLY);
  CheckIntact(*db);
  const std::int64_t version = VersionOf(*db, file);
  db->Execute("PRAGMA journal_mode = WAL");
  // In WAL mode this keeps the file whole through a crash; a power cut may lose the last commits,
  // which the next index run reads again (the catalogue is a cache).
  db->Execute("PRAGMA synchronous = NORMAL");
  db->Execute("PRAGMA foreign_keys = ON");
  Migrate(*db, version);
  return db;
}

// Opens for writing; a damaged file is set aside once. `unwritable` rethrows SQLite's refusal
// to write instead of turning it into the operator's message.
OpenedCatalogue OpenWritable(const fs::path& file, bool rethrow_unwritable) {
  OpenedCatalogue opened;
  for (int attempt = 0;; ++attempt) {
    try {
      opened.db = OpenIntactForWriting(file);
      return opened;
    } catch (const SqliteError& error) {
      if (IsDamage(error.Code()) && attempt == 0) {
        opened.set_aside = SetAside(file);
        continue;
      }
      if (rethrow_unwritable && IsUnwritable(error.Code())) throw;
      throw RefusalOf(file, error);
    }
  }
}

}  // namespace

OpenedCatalogue OpenForWriting(const fs::path& file) {
  std::error_code error;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), error);
  return OpenWritable(file, false);
}

OpenedCatalogue OpenForReading(const fs::path& file) {
  std::error_code error;
  if (!fs::exists(file, error)) {
    throw CatalogueRefused("there is no catalogue " + Shown(file) + "; qta-cli index makes it");
  }
  try {
    return OpenWritable(file, true);
  } catch (const SqliteError&) {
    // Read as it is, where nothing may be written beside it.
  }
  try {
    OpenedCatalogue opened;
    opened.db = std::make_unique<Database>(PathString(file), Database::Access::Unchanged);
    CheckIntact(*opened.db);
    if (VersionOf(*opened.db, file) < SchemaVersion()) {
      throw CatalogueRefused("the catalogue " + Shown(file) +
                             " was written by an earlier program and cannot be written to "
                             "bring it up to date");
    }
    return opened;
  } catch (const SqliteError& failure) {
    throw RefusalOf(file, failure);
  }
}

}  // namespace qta::catalogue
