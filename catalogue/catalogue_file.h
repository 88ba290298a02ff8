#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "catalogue/sqlite_handle.h"

namespace qta::catalogue {

// Why a catalogue cannot be used, as the operator reads it; nothing was changed.
class CatalogueRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct OpenedCatalogue {
  std::unique_ptr<Database> db;
  // Where a damaged catalogue was set aside before an empty one took its place; empty otherwise.
  std::filesystem::path set_aside;
};

// Opens the catalogue `file` for indexing: made (with its folder) where missing, brought to this
// program's schema, in WAL mode. A file SQLite cannot read as a database, or that fails its
// check, is renamed (FILE.damaged, FILE.damaged-2, ...) and an empty catalogue made in its place.
// Throws CatalogueRefused for a file that cannot be written, that a newer program wrote, or that
// another program holds for longer than SQLite waits.
OpenedCatalogue OpenForWriting(const std::filesystem::path& file);

// Opens the catalogue `file` for queries. One that cannot be written to is read as it is; a
// damaged one is set aside as above where it can be. Throws CatalogueRefused, also where there is
// no catalogue.
OpenedCatalogue OpenForReading(const std::filesystem::path& file);

}  // namespace qta::catalogue
