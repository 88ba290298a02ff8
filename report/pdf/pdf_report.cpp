/*
 * Entry points that turn the viewer's report into a PDF file or a print. Each builds a document,
 * runs the shared report writing into it, and tells the operator how it went. File extensions are
 * compared without regard to case.
 */
#include "report/pdf/pdf_report.h"

#include <QString>
#include <optional>

#include "report/docx/word_report.h"
#include "report/output_names.h"
#include "report/pdf/pdf_document.h"
#include "report/save_output.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

// "report.PDF" matches ".pdf"; a path without an extension matches nothing.
bool HasExtension(const std::filesystem::path& path, const char* extension) {
  return QString::fromStdString(path.extension().string())
             .compare(QLatin1String(extension), Qt::CaseInsensitive) == 0;
}

bool IsPdf(const std::filesystem::path& path) { return HasExtension(path, ".pdf"); }

// Returns false when no path is chosen or the file is not written. Only a written file is reported
// as saved.
bool WritePdfReport(Viewer& viewer) {
  const std::optional<std::filesystem::path> path =
      ChooseOutputPath(viewer, kPdfFilter, ReportFileName(viewer, ".pdf"));
  if (!path) return false;
  PdfDocument document(path->string());
  if (!WriteReportFile(viewer, document, *path)) return false;
  viewer.shell.TellSaved(path->string());
  return true;
}

}  // namespace

// Saving asks first whether there are curves to report, while offering skips that check and
// ignores the outcome.
bool SaveReportAsPdf(Viewer& viewer) { return HasCurvesToReport(viewer) && WritePdfReport(viewer); }

void OfferReportAsPdf(Viewer& viewer) { WritePdfReport(viewer); }

bool PrintReport(Viewer& viewer, QPagedPaintDevice& printer, const std::string& printer_name) {
  if (!HasCurvesToReport(viewer)) return false;
  PaintedDocument document(printer, printer_name);
  // A failure is shown to the operator with its reason, and printing counts as done only without
  // one.
  const std::optional<DocumentError> failure = RunReport(viewer, document, {});
  if (failure) {
    viewer.shell.ShowMessage(kReportNotPrinted + printer_name + "（" + failure->reason + "）",
                             kMessageCaption);
  }
  return !failure;
}

bool HasReportExtension(const std::filesystem::path& path) {
  return IsPdf(path) || HasExtension(path, ".docx");
}

bool WriteReportFileOfFormat(Viewer& viewer, const std::filesystem::path& path,
                             const WriteRule& rule) {
  // Other formats go to the overload that takes the path and rule itself; a PDF gets the rule
  // through its document.
  if (!IsPdf(path)) return WriteReportFile(viewer, path, rule);
  PdfDocument document(path.string(), rule);
  return WriteReportFile(viewer, document, path);
}

}  // namespace qta
