/*
 * Checks, compares and fills a report's text fields, all driven by the FieldDefinitions table of
 * key, label, limit, member pointer and flags. TextProblem is the single check for one text:
 * UTF-8, unprintable code points, and length in code points. FieldProblem applies it line by line
 * to fields that may hold line breaks. RecordFields takes what the viewed record knows.
 * OfferedFields lets those values replace the last report's, CompletedFields uses them only to
 * fill empty fields, and RecordMismatches compares the workpiece name and the test date.
 */
#include "lab/report_fields.h"

#include <QList>
#include <QString>
#include <algorithm>
#include <array>
#include <cstdio>

#include "evaluation/evaluation.h"
#include "evaluation/evaluation_text.h"
#include "system/utf8_check.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

// Control characters, the noncharacters U+FFFE and U+FFFF, and the marks that reorder text from
// right to left, with which a text would print otherwise than it reads ("\u202ELAB" as "BAL").
bool Unprintable(char32_t c) {
  // Works on code points, not bytes. The C0 range includes '\n' and '\t', so a line break is
  // refused here, and a field that may hold lines must be split first (FieldProblem).
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xFFFE || c == 0xFFFF || c == 0x061C ||
         c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

std::optional<std::string> FieldProblem(const FieldDefinition& field, const std::string& value) {
  if (!field.lines) return TextProblem(field.label, value, field.limit);
  std::string joined;
  // `<=` gives a trailing "\n" one last empty line, and min turns npos into the end. For example,
  // "ab\ncd" checks "ab" and "cd", then checks "abcd" (4 characters) against the limit.
  for (std::size_t start = 0; start <= value.size();) {
    const std::size_t end = std::min(value.find('\n', start), value.size());
    const std::string_view line = std::string_view(value).substr(start, end - start);
    if (std::optional<std::string> problem = TextProblem(field.label, line, field.limit)) {
      return problem;
    }
    joined += line;
    start = end + 1;
  }
  // The limit applies to the lines joined without their breaks, so line breaks never count toward
  // it.
  return TextProblem(field.label, joined, field.limit);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The year, month and day a text begins with ("2008-06-18 15:42", "2008年6月18日"), or none.
std::optional<std::array<int, 3>> DateOf(const std::string& text) {
  // "2008年6月18日" reads 2008, skips "年", reads 6, skips "月", reads 18, giving {2008, 6, 18}. Text
  // after the day is ignored, and month and day are not range-checked.
  std::array<int, 3> date{};
  std::size_t at = 0;
  for (std::size_t part = 0; part < date.size(); ++part) {
    if (part > 0) {  // a separator before the month and the day
      const std::size_t separator = at;
      while (at < text.size() && !IsDigit(text[at])) ++at;
      // The month and the day each need at least one non-digit before them.
      if (at == separator) return std::nullopt;
    }
    const std::size_t digits = at;
    while (at < text.size() && IsDigit(text[at]) && at - digits < 4) {
      date[part] = date[part] * 10 + (text[at++] - '0');
    }
    // A part of more than four digits is refused, so "20080618" fails: after 2008 the next
    // character is still a digit.
    if (at == digits || (at < text.size() && IsDigit(text[at]))) return std::nullopt;
  }
  return date;
}

bool SameValue(const FieldDefinition& field, const std::string& a, const std::string& b) {
  // Only the test date compares as a date, and only when both sides parse. Everything else
  // compares as text with whitespace trimmed at both ends.
  if (field.member == &ReportFields::test_date) {
    const std::optional<std::array<int, 3>> first = DateOf(a);
    const std::optional<std::array<int, 3>> second = DateOf(b);
    if (first && second) return *first == *second;
  }
  return QString::fromStdString(a).trimmed() == QString::fromStdString(b).trimmed();
}

}  // namespace

// Built once. The fifth value marks a required field (customer, workpiece name, inspector), and
// the sixth lets only the conclusion hold line breaks.
const std::vector<FieldDefinition>& FieldDefinitions() {
  static const std::vector<FieldDefinition> kFields = {
      {"customer", "委托单位", 100, &ReportFields::customer, true},
      {"customer_address", "委托单位地址", 100, &ReportFields::customer_address},
      {"customer_contact", "联系人及电话", 60, &ReportFields::customer_contact},
      {"workpiece_name", "工件名称", 60, &ReportFields::workpiece_name, true},
      {"workpiece_number", "工件编号", 40, &ReportFields::workpiece_number},
      {"material", "材质", 40, &ReportFields::material},
      {"weight", "重量", 20, &ReportFields::weight},
      {"sample_condition", "样品状态", 60, &ReportFields::sample_condition},
      {"equipment", "设备型号及编号", 60, &ReportFields::equipment},
      {"location", "检测地点", 60, &ReportFields::location},
      {"test_date", "检测日期", 20, &ReportFields::test_date},
      {"inspector", "检测人员", 40, &ReportFields::inspector, true},
      {"conclusion", "检测结论", 1000, &ReportFields::conclusion, false, true},
  };
  return kFields;
}

std::optional<std::string> TextProblem(std::string_view label, std::string_view value, int limit) {
  const std::string name = "「" + std::string(label) + "」";
  // Checked first, because QString::fromUtf8 would replace bad bytes with U+FFFD instead of
  // failing.
  if (!IsValidUtf8(value)) return name + "不是UTF-8文本";
  const QList<uint> characters =
      QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())).toUcs4();
  for (const uint c : characters) {
    if (Unprintable(c)) {
      char code[16];
      // Reported as at least four hex digits, for example "U+202E". Only the first unprintable
      // character is named.
      std::snprintf(code, sizeof code, "U+%04X", c);
      return name + "含有报告中不能使用的字符 " + code;
    }
  }
  // Counted in code points, so a CJK character counts once even though UTF-8 spends three bytes on
  // it.
  if (characters.size() > limit) {
    return name + "超过" + std::to_string(limit) + "个字符（现有" +
           std::to_string(characters.size()) + "个）";
  }
  return std::nullopt;
}

std::vector<std::string> FieldProblems(const ReportFields& fields) {
  std::vector<std::string> problems;
  for (const FieldDefinition& field : FieldDefinitions()) {
    // At most one problem per field, in the dialog's order.
    if (const std::optional<std::string> problem = FieldProblem(field, fields.*field.member)) {
      problems.push_back(*problem);
    }
  }
  return problems;
}

std::vector<std::string> MissingFields(const ReportFields& fields) {
  std::vector<std::string> labels;
  for (const FieldDefinition& field : FieldDefinitions()) {
    // A value of only whitespace counts as empty.
    if (field.required && QString::fromStdString(fields.*field.member).trimmed().isEmpty()) {
      labels.push_back(field.label);
    }
  }
  return labels;
}

std::string MissingFieldsText(const std::vector<std::string>& labels) {
  std::string text = "请填写：";
  // Labels are joined with "、". An empty list gives the prompt alone.
  for (std::size_t i = 0; i < labels.size(); ++i) text += (i == 0 ? "" : "、") + labels[i];
  return text;
}

std::vector<RecordMismatch> RecordMismatches(const ReportFields& fields,
                                             const ReportFields& known) {
  std::vector<RecordMismatch> mismatches;
  for (const FieldDefinition& field : FieldDefinitions()) {
    // Only the workpiece name and the test date are compared. Every other field is skipped.
    if (field.member != &ReportFields::workpiece_name && field.member != &ReportFields::test_date) {
      continue;
    }
    const std::string& given = fields.*field.member;
    const std::string& record = known.*field.member;
    // An empty value on either side is no mismatch. &field points into the static table, so it
    // stays valid.
    if (!given.empty() && !record.empty() && !SameValue(field, given, record)) {
      mismatches.push_back({&field, given, record});
    }
  }
  return mismatches;
}

std::string ProblemsText(const std::string& heading, const std::vector<std::string>& problems) {
  std::string text = heading;
  for (const std::string& problem : problems) text += "\n" + problem;
  return text;
}

ReportFields RecordFields(const Viewer& v) {
  ReportFields fields;
  fields.workpiece_name = v.Summary.component;
  const std::string& completion = v.Summary.completion_time;
  // The date is the text before the first space. With no space, substr takes all of the completion
  // time.
  fields.test_date = completion.substr(0, completion.find(' '));
  // The conclusion is filled only when Report_Evaluation is set. Otherwise it stays empty.
  if (v.Report_Evaluation) fields.conclusion = ConclusionStatement(EvaluateRecord(v));
  return fields;
}

ReportFields OfferedFields(const ReportFields& last, const Viewer& viewer) {
  ReportFields offered = last;
  const ReportFields known = RecordFields(viewer);
  for (const FieldDefinition& field : FieldDefinitions()) {
    // Each non-empty value the record knows replaces the last report's value. Empty record values
    // leave the last report's values in place.
    if (!(known.*field.member).empty()) offered.*field.member = known.*field.member;
  }
  return offered;
}

ReportFields CompletedFields(const ReportFields& given, const Viewer& viewer) {
  ReportFields completed = given;
  const ReportFields known = RecordFields(viewer);
  for (const FieldDefinition& field : FieldDefinitions()) {
    // Given values win, and the record fills only the fields left empty.
    if ((completed.*field.member).empty()) completed.*field.member = known.*field.member;
  }
  return completed;
}

}  // namespace qta
