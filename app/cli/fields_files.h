#pragma once

#include <map>
#include <optional>
#include <string>

#include "viewer/report_form.h"

namespace qta::cli {

// The report's fields from a JSON file's bytes: one object whose members are fields under their
// keys (FieldDefinitions), each a string; fields not named stay empty. Nothing, with `problem`
// set, for bytes that are no such object, an unknown key or a value that is no string.
std::optional<ReportFields> FieldsFromJson(const std::string& bytes, std::string& problem);

// The fields of each record from a CSV file's bytes (UTF-8, a byte-order mark allowed): a header
// row naming the column "path" and field keys, then one row per record, its path as in the batch's
// summary table. Nothing, with `problem` set (naming the row), for a file that is not such a
// table, an unknown or repeated column, a row of another number of fields, or a path given twice.
std::optional<std::map<std::string, ReportFields>> FieldsFromCsv(const std::string& bytes,
                                                                 std::string& problem);

}  // namespace qta::cli
