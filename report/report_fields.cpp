/*
 * Checks and fills the fields an operator enters for a test report. A single table of key, label,
 * character limit and member pointer drives everything. FieldProblems checks each member through
 * TextProblem, and ProblemsText joins the messages. RecordFields takes the workpiece name and the
 * test date from the loaded summary. OfferedFields lets those known values override the remembered
 * ones, while CompletedFields uses them only to fill blanks.
 */
#include "report/report_fields.h"

#include <QList>
#include <QString>
#include <cstdio>

#include "record/utf8_check.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

// Control characters, the noncharacters U+FFFE and U+FFFF, and the marks that reorder text from
// right to left, with which a text would print otherwise than it reads ("\u202ELAB" as "BAL").
bool Unprintable(char32_t c) {
  // Tab and newline are below 0x20 and count as unprintable too, so a field cannot span lines.
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xFFFE || c == 0xFFFF || c == 0x061C ||
         c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

}  // namespace

const std::vector<FieldDefinition>& FieldDefinitions() {
  // The table is built once, on first call. Its order is the order in which problems are reported,
  // and each limit counts Unicode characters, not bytes.
  static const std::vector<FieldDefinition> kFields = {
      {"customer", "委托单位", 100, &ReportFields::customer},
      {"workpiece_name", "工件名称", 60, &ReportFields::workpiece_name},
      {"workpiece_number", "工件编号", 40, &ReportFields::workpiece_number},
      {"material", "材质", 40, &ReportFields::material},
      {"weight", "重量", 20, &ReportFields::weight},
      {"equipment", "设备型号及编号", 60, &ReportFields::equipment},
      {"location", "检测地点", 60, &ReportFields::location},
      {"test_date", "检测日期", 20, &ReportFields::test_date},
      {"inspector", "检测人员", 40, &ReportFields::inspector},
  };
  return kFields;
}

std::optional<std::string> TextProblem(std::string_view label, std::string_view value, int limit) {
  const std::string name = "「" + std::string(label) + "」";
  // UTF-8 is checked first, so the conversion below sees valid bytes and counts code points.
  // Example: "上海" is 6 bytes but 2 characters.
  if (!IsValidUtf8(value)) return name + "不是UTF-8文本";
  const QList<uint> characters =
      QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())).toUcs4();
  // Only the first unprintable character is named. It is reported before length, so a text both
  // too long and holding one gives only the character message. Example: 0x1B prints as "U+001B".
  for (const uint c : characters) {
    if (Unprintable(c)) {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", c);
      return name + "含有报告中不能使用的字符 " + code;
    }
  }
  if (characters.size() > limit) {
    return name + "超过" + std::to_string(limit) + "个字符（现有" +
           std::to_string(characters.size()) + "个）";
  }
  return std::nullopt;
}

std::vector<std::string> FieldProblems(const ReportFields& fields) {
  std::vector<std::string> problems;
  for (const FieldDefinition& field : FieldDefinitions()) {
    // An empty value passes, since there is no lower limit. Problems come one per faulty field, in
    // table order.
    if (const std::optional<std::string> problem =
            TextProblem(field.label, fields.*field.member, field.limit)) {
      problems.push_back(*problem);
    }
  }
  return problems;
}

// With no problems, the result is the heading alone.
std::string ProblemsText(const std::string& heading, const std::vector<std::string>& problems) {
  std::string text = heading;
  for (const std::string& problem : problems) text += "\n" + problem;
  return text;
}

ReportFields RecordFields(const Viewer& v) {
  ReportFields fields;
  fields.workpiece_name = v.Summary.component;
  const std::string& completion = v.Summary.completion_time;
  // Without a space, find gives npos and the whole completion text is taken; an empty completion
  // gives an empty date.
  fields.test_date = completion.substr(0, completion.find(' '));
  return fields;
}

ReportFields OfferedFields(const ReportFields& last, const Viewer& viewer) {
  ReportFields offered = last;
  const ReportFields known = RecordFields(viewer);
  for (const FieldDefinition& field : FieldDefinitions()) {
    // Only workpiece name and test date can be known from the record; the other fields stay as
    // entered last time.
    if (!(known.*field.member).empty()) offered.*field.member = known.*field.member;
  }
  return offered;
}

ReportFields CompletedFields(const ReportFields& given, const Viewer& viewer) {
  ReportFields completed = given;
  const ReportFields known = RecordFields(viewer);
  for (const FieldDefinition& field : FieldDefinitions()) {
    // The reverse priority: what the operator gave wins, and the record only fills what was left
    // blank.
    if ((completed.*field.member).empty()) completed.*field.member = known.*field.member;
  }
  return completed;
}

}  // namespace qta
