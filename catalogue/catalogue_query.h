#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace qta::catalogue {

class Database;

// Which rows a query takes; an empty or absent condition takes every row.
struct RecordFilter {
  std::string component;            // held by the component name (letters in any case)
  std::string text;                 // words, each held by the component name or the path
  std::optional<std::string> from;  // completion dates from and to (YYYY-MM-DD, both included);
  std::optional<std::string> to;    // rows without a date then fall out
  std::optional<bool> achieved;     // rows whose evaluation is unknown fall out
};

// A cell as SQLite holds it: NULL, a whole number, a real number or a text.
using Cell = std::variant<std::monostate, std::int64_t, double, std::string>;

struct RecordTable {
  std::vector<std::string> columns;
  std::vector<std::vector<Cell>> rows;
};

// The catalogue's rows that pass the filter, in the order of their paths: the path (the root's
// and the record's as the caption shows them), whether it is available, every field of the
// record and its stages' speeds and times. Values from the filter go to SQLite as parameters.
RecordTable QueryRecords(Database& db, const RecordFilter& filter);

}  // namespace qta::catalogue
