#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace qta::catalogue {

class Database;

// The catalogue's schema in steps: step k brings a catalogue of version k (PRAGMA user_version;
// 0 is an empty file) to version k + 1. Steps are only ever added, never changed, so that every
// catalogue an earlier version wrote is brought up to date in place.
const std::vector<std::string_view>& SchemaSteps();

// The version this program writes: the number of steps.
std::int64_t SchemaVersion();

// Brings `db`, of version `from` (not above SchemaVersion()), to SchemaVersion() in one
// transaction. Throws SqliteError.
void Migrate(Database& db, std::int64_t from);

}  // namespace qta::catalogue
