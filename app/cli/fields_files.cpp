#include "app/cli/fields_files.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <algorithm>
#include <vector>

#include "report/report_fields.h"

namespace qta::cli {
namespace {

const FieldDefinition* FieldOf(const std::string& key) {
  for (const FieldDefinition& field : FieldDefinitions()) {
    if (key == field.key) return &field;
  }
  return nullptr;
}

// The records of CSV text as RFC 4180 has them: fields split at commas, quoted fields with doubled
// quotes, records ended by CRLF or LF. Nothing for a quote left open.
std::optional<std::vector<std::vector<std::string>>> CsvRecords(std::string_view text) {
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> record;
  std::string field;
  bool quoted = false;
  bool any = false;  // whether the record has begun
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c != '"') {
        field += c;
      } else if (i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == '"') {
      quoted = any = true;
    } else if (c == ',') {
      record.push_back(std::move(field));
      field.clear();
      any = true;
    } else if (c == '\n' || c == '\r') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      if (any || !field.empty()) {
        record.push_back(std::move(field));
        records.push_back(std::move(record));
      }
      field.clear();
      record.clear();
      any = false;
    } else {
      field += c;
      any = true;
    }
  }
  if (quoted) return std::nullopt;
  if (any || !field.empty()) {
    record.push_back(std::move(field));
    records.push_back(std::move(record));
  }
  return records;
}

}  // namespace

std::optional<ReportFields> FieldsFromJson(const std::string& bytes, std::string& problem) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(
      QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), &error);
  if (error.error != QJsonParseError::NoError) {
    problem = "not JSON (" + error.errorString().toStdString() + " at byte " +
              std::to_string(error.offset) + ")";
    return std::nullopt;
  }
  if (!document.isObject()) {
    problem = "not a JSON object of fields";
    return std::nullopt;
  }
  ReportFields fields;
  const QJsonObject object = document.object();
  for (auto member = object.begin(); member != object.end(); ++member) {
    const std::string key = member.key().toStdString();
    const FieldDefinition* field = FieldOf(key);
    if (field == nullptr) {
      problem = "unknown field \"" + key + "\"";
      return std::nullopt;
    }
    if (!member.value().isString()) {
      problem = "the field \"" + key + "\" is not a string";
      return std::nullopt;
    }
    fields.*field->member = member.value().toString().toStdString();
  }
  return fields;
}

std::optional<std::map<std::string, ReportFields>> FieldsFromCsv(const std::string& bytes,
                                                                 std::string& problem) {
  std::string_view text = bytes;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  const std::optional<std::vector<std::vector<std::string>>> records = CsvRecords(text);
  if (!records) {
    problem = "a quoted field is not closed";
    return std::nullopt;
  }
  if (records->empty()) {
    problem = "no header line";
    return std::nullopt;
  }
  const std::vector<std::string>& header = records->front();
  std::vector<const FieldDefinition*> columns;
  int path_column = -1;
  for (std::size_t c = 0; c < header.size(); ++c) {
    const FieldDefinition* field = FieldOf(header[c]);
    const bool repeated = std::find(columns.begin(), columns.end(), field) != columns.end();
    if (header[c] == "path" && path_column < 0) {
      path_column = static_cast<int>(c);
    } else if (header[c] == "path" || field == nullptr || repeated) {
      problem = "row 1: " +
                std::string(field == nullptr && header[c] != "path" ? "unknown" : "repeated") +
                " column \"" + header[c] + "\"";
      return std::nullopt;
    }
    columns.push_back(field);
  }
  if (path_column < 0) {
    problem = "row 1: no column \"path\"";
    return std::nullopt;
  }
  std::map<std::string, ReportFields> table;
  for (std::size_t r = 1; r < records->size(); ++r) {
    const std::vector<std::string>& record = (*records)[r];
    const std::string line = "row " + std::to_string(r + 1) + ": ";
    if (record.size() != header.size()) {
      problem = line + std::to_string(record.size()) + " fields where the header has " +
                std::to_string(header.size());
      return std::nullopt;
    }
    ReportFields fields;
    for (std::size_t c = 0; c < record.size(); ++c) {
      if (columns[c] != nullptr) fields.*columns[c]->member = record[c];
    }
    if (!table.emplace(record[static_cast<std::size_t>(path_column)], fields).second) {
      problem =
          line + "the path " + record[static_cast<std::size_t>(path_column)] + " is given twice";
      return std::nullopt;
    }
  }
  return table;
}

}  // namespace qta::cli
