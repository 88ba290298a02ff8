#pragma once

#include <string>

#include "catalogue/catalogue_query.h"

namespace qta::cli {

// The table as CSV: UTF-8 with a byte-order mark, a header line of the column names, one line per
// row, numbers as the viewer writes them, NULL as an empty field; fields as batch's table has
// them (CsvField).
std::string RecordTableCsv(const catalogue::RecordTable& table);

// The table as JSON: an array with an object per row, its members named by the columns, NULL as
// null.
std::string RecordTableJson(const catalogue::RecordTable& table);

}  // namespace qta::cli
