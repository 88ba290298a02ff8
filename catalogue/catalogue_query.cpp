/*
 * Builds one SQL SELECT over records joined to their roots. Its column list comes from a fixed
 * table of names and expressions, and its WHERE clause gains one AND condition per filter setting,
 * with each value bound as a numbered parameter. QueryRecords then steps the statement and turns
 * each column into a Cell according to the type SQLite reports, writing the hash column as hex.
 * The names are pushed in the same order as the expressions, so cell c of every row belongs to
 * columns[c].
 */
#include "catalogue/catalogue_query.h"

#include <QString>
#include <QStringList>
#include <bit>
#include <cstdio>

#include "catalogue/sqlite_handle.h"

namespace qta::catalogue {
namespace {

// Stage columns are made for stages 1 to 5 only. Where a record has no stage of that number, the
// subquery gives NULL.
constexpr int kStageColumns = 5;

// The columns, each as a name and the expression that gives it over records r and roots t.
struct Column {
  std::string name;
  std::string expression;
};

std::vector<Column> Columns() {
  std::vector<Column> columns = {
      {"path", "t.path || '/' || r.relative_path"},
      {"available", "r.available AND t.available"},
      {"loaded", "r.loaded"},
      {"message", "r.message"},
      {"faulty_lines", "r.faulty_lines"},
      {"component", "r.component"},
      {"sweep_from_rpm", "r.sweep_from_rpm"},
      {"sweep_to_rpm", "r.sweep_to_rpm"},
      {"completion_time", "r.completion_time"},
      {"completion_date", "r.completion_date"},
      {"stages", "r.stage_count"},
  };
  // Each stage adds speed and then time, e.g. stage1_speed_rpm, stage1_time_min, stage2_speed_rpm,
  // and so on: ten columns in all.
  for (int k = 1; k <= kStageColumns; ++k) {
    for (const char* field : {"speed_rpm", "time_min"}) {
      columns.push_back({"stage" + std::to_string(k) + "_" + field,
                         "(SELECT " + std::string(field) +
                             " FROM stages s WHERE s.record_id = r.id AND s.number = " +
                             std::to_string(k) + ")"});
    }
  }
  for (const char* field : {"total_aging_min",
                            "resonance_before_rpm",
                            "peak_before_g",
                            "resonance_after_rpm",
                            "peak_after_g",
                            "shift_rpm",
                            "acceleration_change_g",
                            "bandwidth_before_rpm",
                            "bandwidth_after_rpm",
                            "item_a",
                            "item_b",
                            "item_c",
                            "item_d",
                            "item_e",
                            "item_f",
                            "achieved",
                            "size",
                            "hash",
                            "indexed_at",
                            "indexed_by"}) {
    // These columns take the record field of the same name unchanged.
    columns.push_back({field, std::string("r.") + field});
  }
  return columns;
}

// The words of the free text, split at white space.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  // simplified() trims the text and collapses white space to single spaces. Empty text still
  // splits into one empty word, which the check drops. Words are lowercased to match the lower()
  // used in the SQL.
  for (const QString& word : QString::fromStdString(text).simplified().split(QChar(' '))) {
    if (!word.isEmpty()) words.push_back(word.toLower().toStdString());
  }
  return words;
}

// A NULL stays empty. The hash is stored as a signed 64-bit integer, so it is reinterpreted as
// unsigned before formatting as 16 hex digits; e.g. -1 becomes ffffffffffffffff. Any type other
// than integer or real is read as text.
Cell CellOf(const Statement& statement, int column, bool is_hash) {
  if (statement.IsNull(column)) return std::monostate{};
  switch (statement.Type(column)) {
    case Statement::Kind::Integer:
      if (is_hash) {
        char hex[17];
        std::snprintf(
            hex, sizeof hex, "%016llx",
            static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(statement.Int(column))));
        return std::string(hex);
      }
      return statement.Int(column);
    case Statement::Kind::Real:
      return statement.Real(column);
    default:
      return statement.Text(column);
  }
}

}  // namespace

RecordTable QueryRecords(Database& db, const RecordFilter& filter) {
  const std::vector<Column> columns = Columns();
  RecordTable table;
  std::string sql = "SELECT ";
  for (const Column& column : columns) {
    if (!table.columns.empty()) sql += ", ";
    sql += column.expression;
    table.columns.push_back(column.name);
  }
  // WHERE 1 lets every condition below begin with AND, and it takes every row when no condition is
  // added.
  sql += " FROM records r JOIN roots t ON t.id = r.root_id WHERE 1";
  // Each condition's values are numbered parameters, bound in the same order below.
  std::vector<std::string> values;
  // Returns the placeholder of the value just pushed, so the first value is ?1 and the second ?2.
  const auto parameter = [&values](const std::string& value) {
    values.push_back(value);
    return "?" + std::to_string(values.size());
  };
  if (!filter.component.empty()) {
    sql += " AND instr(lower(r.component), " +
           parameter(QString::fromStdString(filter.component).toLower().toStdString()) + ") > 0";
  }
  // Every word must appear in the component or in the full path, and one parameter serves both
  // tests. E.g. a component filter plus two words binds ?1, ?2 and ?3.
  for (const std::string& word : Words(filter.text)) {
    const std::string p = parameter(word);
    sql += " AND (instr(lower(r.component), " + p + ") > 0 OR instr(lower(t.path || '/' || " +
           "r.relative_path), " + p + ") > 0)";
  }
  // Dates compare as text, which matches date order for YYYY-MM-DD values. A NULL date passes
  // neither test.
  if (filter.from) sql += " AND r.completion_date >= " + parameter(*filter.from);
  if (filter.to) sql += " AND r.completion_date <= " + parameter(*filter.to);
  // The flag is written into the SQL, not bound. A NULL achieved matches neither form.
  if (filter.achieved) sql += *filter.achieved ? " AND r.achieved = 1" : " AND r.achieved = 0";
  // Rows are ordered by the paths' byte forms, not by their display text.
  sql += " ORDER BY t.path_bytes, r.relative_bytes";

  Statement select(db, sql);
  for (std::size_t i = 0; i < values.size(); ++i) {
    select.Bind(static_cast<int>(i + 1), std::string_view(values[i]));
  }
  while (select.Step()) {
    std::vector<Cell> row;
    for (std::size_t c = 0; c < columns.size(); ++c) {
      // Only the column named hash is turned into hex.
      row.push_back(CellOf(select, static_cast<int>(c), table.columns[c] == "hash"));
    }
    table.rows.push_back(std::move(row));
  }
  return table;
}

}  // namespace qta::catalogue
