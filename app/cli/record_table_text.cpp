/*
 * Turns a catalogue table into text two ways: CSV built by one line helper used for the header and
 * for each row, and JSON streamed piece by piece through a JsonWriter into a string.
 */
#include "app/cli/record_table_text.h"

#include <type_traits>

#include "app/cli/batch_row.h"
#include "app/cli/json_writer.h"
#include "numbers/numbers.h"

namespace qta::cli {

std::string RecordTableCsv(const catalogue::RecordTable& table) {
  std::string csv = "\xEF\xBB\xBF";
  // Fields are joined by commas, each passed through CsvField, and each line ends in CR LF.
  const auto line = [&csv](const auto& fields, const auto& text_of) {
    bool first = true;
    for (const auto& field : fields) {
      if (!first) csv += ',';
      first = false;
      csv += CsvField(text_of(field));
    }
    csv += "\r\n";
  };
  line(table.columns, [](const std::string& name) { return name; });
  for (const std::vector<catalogue::Cell>& row : table.rows) {
    line(row, [](const catalogue::Cell& cell) {
      return std::visit(
          [](const auto& value) -> std::string {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::int64_t>) return IntText(value);
            if constexpr (std::is_same_v<T, double>) return RealText(value);
            if constexpr (std::is_same_v<T, std::string>) return value;
            // Anything else, NULL among it, gives an empty field.
            return {};
          },
          cell);
    });
  }
  return csv;
}

std::string RecordTableJson(const catalogue::RecordTable& table) {
  std::string text;
  {
    // The writer lives only in this block, so it is gone before text is completed and returned.
    JsonWriter json([&text](std::string_view piece) { text += piece; });
    json.BeginArray();
    for (const std::vector<catalogue::Cell>& row : table.rows) {
      json.BeginObject();
      // Keys come from columns by index, so a row must hold no more cells than the table has
      // columns.
      for (std::size_t c = 0; c < row.size(); ++c) {
        json.Key(table.columns[c]);
        std::visit(
            [&json](const auto& value) {
              using T = std::decay_t<decltype(value)>;
              if constexpr (std::is_same_v<T, std::int64_t>) json.Integer(value);
              if constexpr (std::is_same_v<T, double>) json.Number(value);
              if constexpr (std::is_same_v<T, std::string>) json.String(value);
              if constexpr (std::is_same_v<T, std::monostate>) json.Null();
            },
            row[c]);
      }
      json.EndObject();
    }
    json.EndArray();
  }
  // The JSON text ends with a line break.
  return text + "\n";
}

}  // namespace qta::cli
