/*
 * Reads and checks the test-report form and fields named on the command line, telling each problem
 * on standard error through Tell as "qta-cli COMMAND: FILE: problem". The readers return nothing
 * when the command should go on, or else the status it ends with: 2 for wrong settings or fields,
 * 1 for an unreadable logo. The checks FieldsUsable and RequiredFieldsGiven tell every problem
 * found and return whether there were none. NoteRecordMismatches only prints notes and never
 * changes a status.
 */
#include "app/cli/form_options.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/cli/fields_files.h"
#include "lab/lab_settings.h"
#include "lab/report_fields.h"
#include "report/pdf/logo_image.h"
#include "system/console_text.h"
#include "system/native_path.h"
#include "system/path_text.h"
#include "system/small_file.h"

namespace qta::cli {
namespace {

// `what` names a file given on the command line, shown readable whatever its bytes.
void Tell(const char* command, const std::string& what, const std::string& problem) {
  // PathText keeps the file's name printable even when its bytes are not valid text.
  PrintText(stderr, "qta-cli %s: %s: %s\n", command, PathText(what).c_str(), problem.c_str());
}

}  // namespace

std::optional<int> ReadFormSettings(const char* command, const std::string& file,
                                    std::optional<ReportForm>& form) {
  LabSettings settings;
  // A settings file that cannot be read at all ends the command with 2 before any check runs.
  if (const std::optional<std::string> failure = ReadLabSettings(NativePath(file), settings)) {
    Tell(command, file, *failure);
    return 2;
  }
  // Every problem is told before returning, so the operator sees all of them in one run.
  const std::vector<std::string> problems = LabSettingsProblems(settings);
  for (const std::string& problem : problems) Tell(command, file, problem);
  if (!problems.empty()) return 2;
  // Settings that do not ask for the test-report form leave `form` empty and let the command go
  // on.
  if (!settings.test_report_form) return std::nullopt;
  form = ReportForm{settings, {}, {}};
  // An empty logo path is not a failure: the form is then made without a logo.
  if (!settings.logo_path.empty()) {
    const LogoPicture logo = ReadLogo(settings.logo_path);
    if (!logo.failure.empty()) {
      // An unreadable logo ends with 1, unlike wrong settings, and nothing is written.
      Tell(command, file, logo.failure + "; nothing written");
      return 1;
    }
    form->logo_png = logo.png;
  }
  return std::nullopt;
}

std::optional<int> ReadJsonFields(const char* command, const std::string& file,
                                  ReportFields& fields) {
  std::string bytes;
  // The file is refused here when it is over kJsonFieldsLimit bytes (1 MiB).
  std::optional<std::string> problem = ReadSmallFile(NativePath(file), kJsonFieldsLimit, bytes);
  std::optional<ReportFields> read;
  // `problem` is emplaced empty only after a successful read, so FieldsFromJson has somewhere to
  // write. On a failed read it already holds the reason and `read` stays empty, so the next check
  // covers both failures.
  if (!problem) {
    problem.emplace();
    read = FieldsFromJson(bytes, *problem);
  }
  if (!read) {
    Tell(command, file, *problem);
    return 2;
  }
  // The fields are handed to the caller before they are checked, so they hold what was read even
  // when 2 is returned.
  fields = *read;
  return FieldsUsable(command, file, fields) ? std::nullopt : std::optional<int>(2);
}

bool FieldsUsable(const char* command, const std::string& what, const ReportFields& fields) {
  const std::vector<std::string> problems = FieldProblems(fields);
  for (const std::string& problem : problems) Tell(command, what, problem);
  return problems.empty();
}

bool RequiredFieldsGiven(const char* command, const std::string& what, const ReportFields& fields) {
  const std::vector<std::string> missing = MissingFields(fields);
  // The loop goes over FieldDefinitions rather than over `missing`, so the empty fields are told
  // in definition order. MissingFields' entries are matched by label.
  for (const FieldDefinition& field : FieldDefinitions()) {
    if (std::find(missing.begin(), missing.end(), field.label) != missing.end()) {
      Tell(command, what,
           std::string("the required field ") + field.key + " (" + field.label + ") is empty");
    }
  }
  return missing.empty();
}

void NoteRecordMismatches(const char* command, const std::string& what, const ReportFields& given,
                          const Viewer& viewer) {
  // Mismatches are only noted: the given fields still win in the report.
  for (const RecordMismatch& mismatch : RecordMismatches(given, RecordFields(viewer))) {
    PrintText(stderr,
              "qta-cli %s: note: %s: %s (%s) \"%s\" differs from the record's \"%s\"; the "
              "report shows the field's\n",
              command, PathText(what).c_str(), mismatch.field->key, mismatch.field->label,
              mismatch.given.c_str(), mismatch.record.c_str());
  }
}

}  // namespace qta::cli
