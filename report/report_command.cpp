#include "report/report_command.h"

#include <chrono>
#include <ctime>
#include <optional>
#include <system_error>

#include "output/clock.h"
#include "output/report_folder.h"
#include "report/docx_document.h"
#include "report/output_names.h"
#include "report/report_content.h"
#include "report/save_output.h"
#include "system/path_text.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

// How long a report written for the word processor stays in the report folder.
constexpr int kReportsKeptDays = 7;

std::tm LocalTimeNow() {
  return LocalCalendarTime(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()));
}

std::string FailureText(const Viewer& v, const DocumentError& error) {
  const std::string path = PathText(error.path);
  if (error.kind == DocumentError::Kind::NotWritten) {
    return kReportNotWritten + path + "（" + error.reason + "）";
  }
  std::string text = kReportNotOpened + path;
  // The number stays taken by the report left there; the PDF offered in its place keeps it.
  if (v.Report_Form && !v.Report_Form->number.empty()) {
    text += kReportNumberTaken + v.Report_Form->number;
  }
  return text;
}

void CreateFolderOf(const std::filesystem::path& path) {
  if (!path.has_parent_path()) return;
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  if (error) {
    throw DocumentError(
        DocumentError::Kind::NotWritten, path.string(),
        "无法建立文件夹" + PathText(path.parent_path().string()) + "：" + error.message());
  }
}

// The report saved where the operator chose: written, not opened.
class SavedDocxDocument : public DocxDocument {
 public:
  using DocxDocument::DocxDocument;
  void Show() override { Save(); }
};

}  // namespace

bool HasCurvesToReport(const Viewer& v) {
  constexpr int kTooFew = 3;
  return v.Series1.Count() > kTooFew && v.Series20.Count() > kTooFew && v.Series3.Count() > kTooFew;
}

bool Button2Click(Viewer& viewer, ReportOffer offer) {
  if (!HasCurvesToReport(viewer)) return false;
  const std::filesystem::path folder = ReportFolder();
  if (const std::optional<std::string> refusal = PreparePrivateFolder(folder)) {
    viewer.shell.ShowMessage(kReportNotWritten + folder.string() + "（" + *refusal + "）",
                             kMessageCaption);
    return false;
  }
  return Button2Click(viewer, folder, offer);
}

bool Button2Click(Viewer& viewer, const std::filesystem::path& folder, ReportOffer offer) {
  if (!HasCurvesToReport(viewer)) return false;
  if (const std::optional<std::filesystem::path> earlier = EarlierReportOpen(folder)) {
    viewer.shell.ShowMessage(kCloseEarlierReport, kMessageCaption);
    // The earlier report comes to the front in its word processor, to be closed or saved there;
    // a lock left behind by a word processor that ended goes away once the report is closed.
    viewer.shell.OpenWithDesktop(earlier->string());
    return false;
  }
  RemoveOldReports(folder, std::filesystem::file_time_type::clock::now(), kReportsKeptDays);
  // Viewers writing reports in the same second each get a name of their own.
  return WriteReportFile(viewer, ReportPath(folder, LocalTimeNow()), WhenTaken::NextName, offer);
}

bool SaveReportAsDocx(Viewer& viewer) {
  if (!HasCurvesToReport(viewer)) return false;
  const std::optional<std::filesystem::path> path =
      ChooseOutputPath(viewer, kDocxFilter, ReportFileName(viewer, ".docx"));
  if (!path) return false;
  SavedDocxDocument document(path->string(), viewer.shell);
  if (!WriteReportFile(viewer, document, *path)) return false;
  viewer.shell.TellSaved(path->string());
  return true;
}

std::optional<DocumentError> RunReport(Viewer& viewer, Document& document,
                                       const std::filesystem::path& path) {
  viewer.shell.SetBusyCursor(true);
  std::optional<DocumentError> failure;
  try {
    CreateFolderOf(path);
    WriteReport(viewer, document);
  } catch (const DocumentError& error) {
    failure = error;
    // A report given up before its document was written names the document's path.
    if (failure->path.empty()) failure->path = path.string();
  } catch (const std::exception& error) {
    // Whatever else stops the report (a stage the chart refuses to show) leaves no document.
    failure = DocumentError(DocumentError::Kind::NotWritten, path.string(), error.what());
  }
  viewer.shell.SetBusyCursor(false);
  return failure;
}

bool WriteReportFile(Viewer& viewer, Document& document, const std::filesystem::path& path,
                     ReportOffer offer) {
  const std::optional<DocumentError> failure = RunReport(viewer, document, path);
  if (!failure) return true;
  const bool written = failure->kind == DocumentError::Kind::NotOpened;
  if (written && offer != nullptr) {
    if (viewer.shell.Ask(FailureText(viewer, *failure) + kOfferPdfQuestion, kMessageCaption)) {
      // The same report in another format: it keeps the number taken.
      if (viewer.Report_Form) viewer.Report_Form->number_kept = true;
      offer(viewer);
      if (viewer.Report_Form) viewer.Report_Form->number_kept = false;
    }
  } else {
    viewer.shell.ShowMessage(FailureText(viewer, *failure), kMessageCaption);
  }
  return written;
}

bool WriteReportFile(Viewer& viewer, const std::filesystem::path& path, const WriteRule& rule,
                     ReportOffer offer) {
  DocxDocument document(path.string(), viewer.shell, rule);
  return WriteReportFile(viewer, document, path, offer);
}

}  // namespace qta
