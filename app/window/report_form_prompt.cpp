/*
 * ReadSettings turns an empty path or a missing file into fresh settings. PrepareReportForm clears
 * the viewer's form, then checks the settings, loads the logo, runs the fields dialog and
 * remembers the fields, setting Report_Form only at the end. EditReportSettings reads, edits and
 * writes back the same file.
 */
#include "app/window/report_form_prompt.h"

#include <string>
#include <system_error>
#include <vector>

#include "app/window/qt_shell.h"
#include "lab/lab_settings.h"
#include "lab/report_fields.h"
#include "lab/user_folder.h"
#include "report/document_blocks.h"
#include "report/lab_report.h"
#include "report/pdf/logo_image.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

namespace fs = std::filesystem;

constexpr char kWithoutLogo[] = "\n是否写出不带标志的报告？";

// The settings of the file; a file not there yet (or none, where the user has no folder) gives
// the settings of a new PC.
std::optional<std::string> ReadSettings(const fs::path& file, LabSettings& settings) {
  std::error_code error;
  // If the status cannot be read, it counts as absent; a dangling link counts as present and goes
  // to ReadLabSettings.
  if (file.empty() || !fs::exists(fs::symlink_status(file, error))) {
    settings.counter_path = CounterPathOf({});
    return std::nullopt;
  }
  return ReadLabSettings(file, settings);
}

}  // namespace

bool PrepareReportForm(Viewer& v, QtShell& shell, const fs::path& settings_file) {
  // Clearing first means every early return leaves no form from an earlier report.
  v.Report_Form.reset();
  LabSettings lab;
  if (const std::optional<std::string> failure = ReadSettings(settings_file, lab)) {
    shell.ShowMessage("报告设置无法读取：" + *failure, kMessageCaption);
    return false;
  }
  // Returning true with no form lets the report go ahead without the test-report form.
  if (!lab.test_report_form) return true;
  if (const std::vector<std::string> problems = LabSettingsProblems(lab); !problems.empty()) {
    shell.ShowMessage(
        ProblemsText("报告设置有误，请在 Word 报告 按钮的右键菜单“报告设置…”中改正：", problems),
        kMessageCaption);
    return false;
  }
  ReportForm form{lab, {}, {}};
  if (!lab.logo_path.empty()) {
    const LogoPicture logo = ReadLogo(lab.logo_path);
    // Only a failed logo asks; answering no cancels the report.
    if (!logo.failure.empty() && !shell.Ask(logo.failure + kWithoutLogo, kMessageCaption)) {
      return false;
    }
    form.logo_png = logo.png;
  }
  form.fields = OfferedFields(RememberedFields(settings_file), v);
  if (!shell.EditReportFields(form.fields, RecordFields(v), ProcessTable(v))) return false;
  // Failing to remember the fields only warns; the report still goes ahead with them.
  if (const std::optional<std::string> failure = RememberFields(settings_file, form.fields)) {
    shell.ShowMessage("本次的检测报告信息未能保存，下次需重新填写：" + *failure, kMessageCaption);
  }
  v.Report_Form = std::move(form);
  return true;
}

void EditReportSettings(QtShell& shell, const fs::path& settings_file) {
  // An empty path means there is no user folder, so nothing could be saved; this is told before
  // any dialog opens.
  if (settings_file.empty()) {
    shell.ShowMessage(std::string("报告设置无法保存：") + kNoUserFolder, kMessageCaption);
    return;
  }
  LabSettings settings;
  if (const std::optional<std::string> failure = ReadSettings(settings_file, settings)) {
    shell.ShowMessage("报告设置无法读取：" + *failure, kMessageCaption);
    return;
  }
  if (!shell.EditLabSettings(settings)) return;
  if (const std::optional<std::string> failure = WriteLabSettings(settings_file, settings)) {
    shell.ShowMessage("报告设置未能保存：" + *failure, kMessageCaption);
  }
}

}  // namespace qta
