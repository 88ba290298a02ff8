#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/report_form.h"

namespace qta {

struct Viewer;

// One field of a test report: its key in the files of qta-cli and the settings, its label in the
// report and the dialog, the most characters it takes, where the fields keep it, whether a test
// report needs it, and whether it may hold line breaks (each line a paragraph of the report).
struct FieldDefinition {
  const char* key;
  const char* label;
  int limit;
  std::string ReportFields::*member;
  bool required = false;
  bool lines = false;
};

// The fields in the order of the dialog.
const std::vector<FieldDefinition>& FieldDefinitions();

// Why a value cannot go into a report, or nothing: it is not UTF-8, holds a character that a
// report cannot show (control characters, U+FFFE, U+FFFF) or that prints the text otherwise than
// it reads (the marks of right-to-left text, U+202E among them), or is longer than `limit`
// characters.
// `label` names the value.
std::optional<std::string> TextProblem(std::string_view label, std::string_view value, int limit);

// The problems of the fields, one line each. A field that may hold line breaks is checked line
// by line, its limit on the whole.
std::vector<std::string> FieldProblems(const ReportFields& fields);

// The labels of the required fields left empty, in the order of the dialog.
std::vector<std::string> MissingFields(const ReportFields& fields);
// What the operator is asked for: "请填写：委托单位、检测人员".
std::string MissingFieldsText(const std::vector<std::string>& labels);

// A field whose value differs from what the record says of it.
struct RecordMismatch {
  const FieldDefinition* field;
  std::string given;
  std::string record;
};
// The workpiece's name and the test date where both the fields and the record (RecordFields)
// give one and they differ (dates compared as dates: "2008-6-18" is "2008-06-18").
std::vector<RecordMismatch> RecordMismatches(const ReportFields& fields,
                                             const ReportFields& record);

// The problems as the operator reads them: the heading, then one problem a line.
std::string ProblemsText(const std::string& heading, const std::vector<std::string>& problems);

// The fields that the record on view knows: the workpiece's name (the summary's component name)
// and the test date (the date of the completion time); with Report_Evaluation set, the
// evaluation's conclusion as the conclusion.
ReportFields RecordFields(const Viewer& viewer);

// The fields the dialog offers: those of the last report, with what the record knows in place of
// its own.
ReportFields OfferedFields(const ReportFields& last, const Viewer& viewer);

// The fields given on the command line, with what the record knows where a field is empty.
ReportFields CompletedFields(const ReportFields& given, const Viewer& viewer);

}  // namespace qta
