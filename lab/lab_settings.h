#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "viewer/report_form.h"

namespace qta {

// The lab settings as an ini file (lab/ini_text.h: values taken exactly as written):
//
//   [lab]     name, address, telephone, logo (a path; relative to the file's folder)
//   [report]  form (true or 1: the test-report form; false or 0), number_pattern, pc_code (the
//             PC's code for {pc}), counter_file (a path; relative to the file's folder; by
//             default the PC's counter beside the PC's settings)
//   [last_report]  the fields of the last report, under their keys (FieldDefinitions)

// The PC's settings file in the user's settings folder, which the window uses, and the PC's
// report-number counter beside it, which every settings file uses unless it names another. Both
// empty where the system names no folder of the user's (UserFolderKnown).
std::filesystem::path PcLabSettingsPath();
std::filesystem::path PcCounterPath();

// The counter of settings whose counter_file names `named`: that file, or the PC's own counter
// where it names none. The rule every reader of settings takes, the dialog's among them.
std::string CounterPathOf(const std::string& named);
// Whether `counter_path` is the PC's own counter, which settings name as none.
bool IsPcCounter(const std::string& counter_path);

// Reads the settings from the file into `settings`, paths made absolute. Returns why the file
// could not be read, naming the line where one is wrong: missing, no regular file, larger than
// kSettingsFileLimit, not UTF-8, not an ini file, a key the settings do not have, a form that is
// neither true, false, 1 nor 0. `settings` is left as it was then.
std::optional<std::string> ReadLabSettings(const std::filesystem::path& file,
                                           LabSettings& settings);
// Writes the settings into the file (keeping its other keys and comments), only over a regular
// file; returns why not, or nothing.
std::optional<std::string> WriteLabSettings(const std::filesystem::path& file,
                                            const LabSettings& settings);

// The most characters the lab's texts take.
inline constexpr int kLabNameLimit = 60;
inline constexpr int kAddressLimit = 100;
inline constexpr int kTelephoneLimit = 40;

// The problems of the settings, one line each: texts too long or with characters a report cannot
// hold, a pattern that cannot make report numbers.
std::vector<std::string> LabSettingsProblems(const LabSettings& settings);

// The header's contact lines, "地址：…" and "电话：…", of what is given.
std::vector<std::string> ContactLines(const LabSettings& settings);

// The fields of the last report kept in the file (empty where none were), and their keeping.
ReportFields RememberedFields(const std::filesystem::path& file);
std::optional<std::string> RememberFields(const std::filesystem::path& file,
                                          const ReportFields& fields);

}  // namespace qta
