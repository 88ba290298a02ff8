#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "viewer/report_form.h"

namespace qta::cli {

// The largest fields files read: a JSON file of one report's fields, a batch's CSV table.
inline constexpr std::uintmax_t kJsonFieldsLimit = std::uintmax_t{1} << 20;
inline constexpr std::uintmax_t kCsvFieldsLimit = std::uintmax_t{64} << 20;

// The report's fields from a JSON file's bytes: one object whose members are fields under their
// keys (FieldDefinitions), each a string; fields not named stay empty. Nothing, with `problem`
// set, for bytes that are no such object, an unknown key, a value that is no string or a string
// with half of a UTF-16 surrogate pair (\ud800 alone), which no text can hold.
std::optional<ReportFields> FieldsFromJson(const std::string& bytes, std::string& problem);

// Which rows of a fields table are kept: those whose path it takes.
using WantedPath = std::function<bool(const std::string& path)>;

// The fields of each record from a CSV file's bytes (UTF-8, a byte-order mark allowed): a header
// row naming the column "path" and field keys, then one row per record, its path as in the batch's
// summary table (where a path that begins like a formula is written after a "'", both spellings
// name it). Every row's fields are checked (FieldProblems), and the rows of the paths `wanted`
// takes are kept. Nothing, with `problem` set (naming the row), for a file that is not such a
// table (UTF-16 text among them), an unknown or repeated column, a row of another number of
// fields, a field a report cannot hold, or a path kept twice.
std::optional<std::map<std::string, ReportFields>> FieldsFromCsv(const std::string& bytes,
                                                                 std::string& problem,
                                                                 const WantedPath& wanted = {});
// The same read from the file, piece by piece, up to kCsvFieldsLimit bytes.
std::optional<std::map<std::string, ReportFields>> FieldsFromCsvFile(
    const std::filesystem::path& file, std::string& problem, const WantedPath& wanted);

}  // namespace qta::cli
