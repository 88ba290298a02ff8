#include "app/cli/fields_files.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <algorithm>
#include <string_view>
#include <vector>

#include "lab/report_fields.h"
#include "system/small_file.h"
#include "system/utf8_check.h"

namespace qta::cli {
namespace {

const FieldDefinition* FieldOf(const std::string& key) {
  for (const FieldDefinition& field : FieldDefinitions()) {
    if (key == field.key) return &field;
  }
  return nullptr;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The UTF-16 unit of the escape \uXXXX at `at` (the backslash), or -1 where there is none.
int EscapedUnit(std::string_view json, std::size_t at) {
  if (at + 6 > json.size() || json[at] != '\\' || json[at + 1] != 'u') return -1;
  int unit = 0;
  for (std::size_t i = at + 2; i < at + 6; ++i) {
    const int digit = HexValue(json[i]);
    if (digit < 0) return -1;
    unit = unit * 16 + digit;
  }
  return unit;
}

// Where the JSON text escapes half of a surrogate pair alone (a text cannot hold it, and the
// reader would put "?" in its place without a word), the escape as written.
std::optional<std::string> LoneSurrogate(std::string_view json) {
  bool in_string = false;
  for (std::size_t i = 0; i < json.size(); ++i) {
    if (json[i] == '"') {
      in_string = !in_string;
    } else if (in_string && json[i] == '\\') {
      const int unit = EscapedUnit(json, i);
      if (unit >= 0xD800 && unit <= 0xDBFF) {
        const int next = EscapedUnit(json, i + 6);
        if (next < 0xDC00 || next > 0xDFFF) return std::string(json.substr(i, 6));
        i += 11;
      } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
        return std::string(json.substr(i, 6));
      } else {
        ++i;  // the escaped character, a quote among them
      }
    }
  }
  return std::nullopt;
}

// The records of CSV text as RFC 4180 has them, fed in pieces: fields split at commas, quoted
// fields with doubled quotes, records ended by CRLF or LF.
class CsvReader {
 public:
  using Take = std::function<bool(std::vector<std::string>& record)>;
  explicit CsvReader(Take take) : take_(std::move(take)) {}

  // False once `take` refused a record.
  bool Feed(std::string_view text) {
    for (const char c : text) {
      if (stopped_) return false;
      if (after_cr_ && c == '\n') {
        after_cr_ = false;
        continue;
      }
      after_cr_ = false;
      if (quoted_) {
        if (c != '"') {
          field_ += c;
        } else {
          quoted_ = false;
          quote_closed_ = true;
        }
        continue;
      }
      if (c == '"') {
        // A quote right after a closing one is a quote of the text.
        if (quote_closed_) field_ += '"';
        quoted_ = any_ = true;
        quote_closed_ = false;
        continue;
      }
      quote_closed_ = false;
      if (c == ',') {
        record_.push_back(std::move(field_));
        field_.clear();
        any_ = true;
      } else if (c == '\n' || c == '\r') {
        after_cr_ = c == '\r';
        EndRecord();
      } else {
        field_ += c;
        any_ = true;
      }
    }
    return !stopped_;
  }

  // Ends the text; false for a quote left open or a record refused.
  bool Finish(bool& open_quote) {
    open_quote = quoted_;
    if (quoted_ || stopped_) return false;
    EndRecord();
    return !stopped_;
  }

 private:
  void EndRecord() {
    if (any_ || !field_.empty()) {
      record_.push_back(std::move(field_));
      stopped_ = !take_(record_);
    }
    field_.clear();
    record_.clear();
    any_ = false;
  }

  Take take_;
  std::vector<std::string> record_;
  std::string field_;
  bool quoted_ = false;
  bool quote_closed_ = false;  // the last character closed a quoted run
  bool any_ = false;           // whether the record has begun
  bool after_cr_ = false;
  bool stopped_ = false;
};

// A path as the summary table writes it after a "'" (a text that begins like a formula), taken
// as the path itself.
std::string PathOfCell(const std::string& cell) {
  if (cell.size() >= 2 && cell[0] == '\'' &&
      std::string_view("=+-@\t\r").find(cell[1]) != std::string_view::npos) {
    return cell.substr(1);
  }
  return cell;
}

// The table built row by row from the records of a CsvReader.
class FieldsTable {
 public:
  explicit FieldsTable(const WantedPath& wanted) : wanted_(wanted) {}

  // Takes the file's first bytes: UTF-16 text is told for what it is.
  bool Begin(std::string_view first) {
    if (first.starts_with("\xFF\xFE") || first.starts_with("\xFE\xFF") ||
        (first.size() >= 2 && (first[0] == '\0' || first[1] == '\0'))) {
      problem = "UTF-16 text; save the table as UTF-8 (CSV UTF-8)";
      return false;
    }
    return true;
  }

  bool Take(std::vector<std::string>& record) {
    ++row_;
    const std::string line = "row " + std::to_string(row_) + ": ";
    for (const std::string& cell : record) {
      if (!IsValidUtf8(cell) || cell.find('\0') != std::string::npos) {
        problem = line + "not UTF-8 text";
        return false;
      }
    }
    if (row_ == 1) return TakeHeader(record);
    if (record.size() != columns_.size()) {
      problem = line + std::to_string(record.size()) + " fields where the header has " +
                std::to_string(columns_.size());
      return false;
    }
    ReportFields fields;
    for (std::size_t c = 0; c < record.size(); ++c) {
      if (columns_[c] != nullptr) fields.*columns_[c]->member = std::move(record[c]);
    }
    const std::string path = PathOfCell(record[static_cast<std::size_t>(path_column_)]);
    if (const std::vector<std::string> problems = FieldProblems(fields); !problems.empty()) {
      problem = line + path + ": " + problems.front();
      return false;
    }
    if (wanted_ && !wanted_(path)) return true;
    if (!table.emplace(path, std::move(fields)).second) {
      problem = line + "the path " + path + " is given twice";
      return false;
    }
    return true;
  }

  bool End(bool read) {
    if (read && row_ == 0) problem = "no header line";
    return read && row_ > 0;
  }

  std::map<std::string, ReportFields> table;
  std::string problem;

 private:
  bool TakeHeader(std::vector<std::string>& header) {
    if (!header.empty() && header[0].starts_with("\xEF\xBB\xBF")) header[0].erase(0, 3);
    for (std::size_t c = 0; c < header.size(); ++c) {
      const FieldDefinition* field = FieldOf(header[c]);
      const bool repeated = std::find(columns_.begin(), columns_.end(), field) != columns_.end();
      if (header[c] == "path" && path_column_ < 0) {
        path_column_ = static_cast<int>(c);
      } else if (header[c] == "path" || field == nullptr || repeated) {
        problem = "row 1: " +
                  std::string(field == nullptr && header[c] != "path" ? "unknown" : "repeated") +
                  " column \"" + header[c] + "\"";
        return false;
      }
      columns_.push_back(field);
    }
    if (path_column_ < 0) {
      problem = "row 1: no column \"path\"";
      return false;
    }
    return true;
  }

  const WantedPath& wanted_;
  std::vector<const FieldDefinition*> columns_;
  int path_column_ = -1;
  std::size_t row_ = 0;
};

// Reads the table from the pieces that `read` hands over; `read` returns why the file could not
// be read, or nothing.
std::optional<std::map<std::string, ReportFields>> ReadTable(
    const WantedPath& wanted, std::string& problem,
    const std::function<std::optional<std::string>(const std::function<void(std::string_view)>&)>&
        read) {
  FieldsTable table(wanted);
  CsvReader reader([&table](std::vector<std::string>& record) { return table.Take(record); });
  bool going = true;
  bool begun = false;
  const std::optional<std::string> unread = read([&](std::string_view piece) {
    if (!going) return;
    if (!begun) {
      begun = true;
      going = table.Begin(piece);
    }
    going = going && reader.Feed(piece);
  });
  if (unread) {
    problem = *unread;
    return std::nullopt;
  }
  bool open_quote = false;
  const bool read_whole = going && reader.Finish(open_quote);
  if (open_quote) {
    problem = "a quoted field is not closed";
    return std::nullopt;
  }
  if (!table.End(read_whole)) {
    problem = table.problem;
    return std::nullopt;
  }
  return std::move(table.table);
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
  if (const std::optional<std::string> lone = LoneSurrogate(bytes)) {
    problem = "half of a UTF-16 surrogate pair (" + *lone + ") is no character";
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
                                                                 std::string& problem,
                                                                 const WantedPath& wanted) {
  return ReadTable(wanted, problem, [&bytes](const std::function<void(std::string_view)>& take) {
    if (!bytes.empty()) take(bytes);
    return std::optional<std::string>();
  });
}

std::optional<std::map<std::string, ReportFields>> FieldsFromCsvFile(
    const std::filesystem::path& file, std::string& problem, const WantedPath& wanted) {
  return ReadTable(wanted, problem, [&file](const std::function<void(std::string_view)>& take) {
    return ReadSmallFileInPieces(file, kCsvFieldsLimit, take);
  });
}

}  // namespace qta::cli
