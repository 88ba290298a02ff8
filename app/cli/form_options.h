#pragma once

#include <optional>
#include <string>

#include "viewer/report_form.h"

namespace qta {
struct Viewer;
}

namespace qta::cli {

// The test-report form from the command line's --settings FILE.ini: the lab settings, checked,
// with their logo read. `form` stays empty where the settings do not ask for the test-report form.
// A problem is told on standard error as "qta-cli COMMAND: FILE: ..." and gives the status to end
// with: 2 for settings that are wrong, 1 for a logo that cannot be read (nothing written).
std::optional<int> ReadFormSettings(const char* command, const std::string& file,
                                    std::optional<ReportForm>& form);

// The report's fields from --fields FILE.json (a regular file of at most kJsonFieldsLimit bytes),
// checked; told and returned as above (2).
std::optional<int> ReadJsonFields(const char* command, const std::string& file,
                                  ReportFields& fields);

// Tells the fields' problems as "qta-cli COMMAND: WHAT: problem", one a line; whether there were
// none.
bool FieldsUsable(const char* command, const std::string& what, const ReportFields& fields);

// Tells the required fields left empty as "qta-cli COMMAND: WHAT: the required field customer
// (委托单位) is empty", one a line; whether there were none.
bool RequiredFieldsGiven(const char* command, const std::string& what, const ReportFields& fields);

// Notes on standard error where the given fields name the workpiece or the test date otherwise
// than the record on view: "qta-cli COMMAND: note: WHAT: workpiece_name (工件名称) "焊接支架"
// differs from the record's "齿轮箱体"; the report shows the field's".
void NoteRecordMismatches(const char* command, const std::string& what, const ReportFields& given,
                          const Viewer& viewer);

}  // namespace qta::cli
