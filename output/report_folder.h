#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qta {

// The viewer's own folder for its reports in the user's temporary directory: qta-reports-UID where
// that directory is shared by all users, qta-reports on Windows, where it is the user's own.
std::filesystem::path ReportFolder();

// Makes `folder` ready to take reports that only the user can read: created with access for the
// user alone where it is missing, refused where it is a link, not a folder, someone else's, or
// open to others (a shared temporary directory lets another user put it there first).
// Returns the reason of a refusal, nothing when the folder is fit.
std::optional<std::string> PreparePrivateFolder(const std::filesystem::path& folder);

// The names of the lock files a word processor keeps beside the open document `name`:
// LibreOffice's ".~lock.NAME#", Word's "~$NAME" and, for long names, Word's "~$" in place of the
// name's first two characters.
std::vector<std::string> LockFileNames(const std::string& name);

// The report in `folder` that a word processor holds open (a lock file of it stands beside it),
// or nothing. A folder that does not exist holds none.
std::optional<std::filesystem::path> EarlierReportOpen(const std::filesystem::path& folder);

// Removes from `folder` the reports (qta-report-*.docx) last written more than `kept_days` days
// before `now` that no word processor holds open. Nothing else empties the folder: Windows leaves
// a user's temporary folder as it is.
void RemoveOldReports(const std::filesystem::path& folder, std::filesystem::file_time_type now,
                      int kept_days);

// The name in `folder` of a report written at `local_time`: qta-report-YYYYMMDD-HHMMSS.docx. Where
// it is taken the report goes under the next free name with -2, -3, ... (WhenTaken::NextName).
std::filesystem::path ReportPath(const std::filesystem::path& folder, const std::tm& local_time);

}  // namespace qta
