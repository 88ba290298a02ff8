#pragma once

#include <filesystem>

namespace qta {

struct Viewer;
class QtShell;

// Before a report from the window: gives the viewer the test-report form of the lab settings in
// `settings_file`, with the fields the operator fills in (kept there for the next report), or
// none where there are no settings or they do not ask for the test-report form. Returns false
// when no report is to be written: the operator cancelled, or the settings cannot make a test
// report (told, with where to correct them). A logo that cannot be read is told, and the report
// goes without it only where the operator agrees.
bool PrepareReportForm(Viewer& viewer, QtShell& shell, const std::filesystem::path& settings_file);

// 报告设置…: the settings in the file edited by the operator and written back; a failure to write
// them is told.
void EditReportSettings(QtShell& shell, const std::filesystem::path& settings_file);

}  // namespace qta
