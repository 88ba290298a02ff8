#include "app/cli/form_options.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/cli/fields_files.h"
#include "record/console_text.h"
#include "record/path_text.h"
#include "report/lab_settings.h"
#include "report/pdf/logo_image.h"
#include "report/report_fields.h"
#include "viewer/native_path.h"

namespace qta::cli {
namespace {

// `what` names a file given on the command line, shown readable whatever its bytes.
void Tell(const char* command, const std::string& what, const std::string& problem) {
  PrintText(stderr, "qta-cli %s: %s: %s\n", command, PathText(what).c_str(), problem.c_str());
}

}  // namespace

std::optional<std::string> FileBytes(const std::string& file, std::string& problem) {
  std::ifstream in(NativePath(file), std::ios::binary);
  if (!in) {
    problem = "cannot be read";
    return std::nullopt;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    problem = "cannot be read";
    return std::nullopt;
  }
  return bytes;
}

std::optional<int> ReadFormSettings(const char* command, const std::string& file,
                                    std::optional<ReportForm>& form) {
  LabSettings settings;
  if (const std::optional<std::string> failure = ReadLabSettings(NativePath(file), settings)) {
    Tell(command, file, *failure);
    return 2;
  }
  const std::vector<std::string> problems = LabSettingsProblems(settings);
  for (const std::string& problem : problems) Tell(command, file, problem);
  if (!problems.empty()) return 2;
  if (!settings.test_report_form) return std::nullopt;
  form = ReportForm{settings, {}, {}};
  if (!settings.logo_path.empty()) {
    const LogoPicture logo = ReadLogo(settings.logo_path);
    if (!logo.failure.empty()) {
      Tell(command, file, logo.failure + "; nothing written");
      return 1;
    }
    form->logo_png = logo.png;
  }
  return std::nullopt;
}

std::optional<int> ReadJsonFields(const char* command, const std::string& file,
                                  ReportFields& fields) {
  std::string problem;
  std::optional<std::string> bytes = FileBytes(file, problem);
  std::optional<ReportFields> read = bytes ? FieldsFromJson(*bytes, problem) : std::nullopt;
  if (!read) {
    Tell(command, file, problem);
    return 2;
  }
  fields = *read;
  return FieldsUsable(command, file, fields) ? std::nullopt : std::optional<int>(2);
}

bool FieldsUsable(const char* command, const std::string& what, const ReportFields& fields) {
  const std::vector<std::string> problems = FieldProblems(fields);
  for (const std::string& problem : problems) Tell(command, what, problem);
  return problems.empty();
}

}  // namespace qta::cli
