#include "report/report_run.h"

#include <optional>
#include <system_error>

#include "report/report_content.h"
#include "system/path_text.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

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

}  // namespace

bool HasCurvesToReport(const Viewer& v) {
  constexpr int kTooFew = 3;
  return v.Series1.Count() > kTooFew && v.Series20.Count() > kTooFew && v.Series3.Count() > kTooFew;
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

}  // namespace qta
