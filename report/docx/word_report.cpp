#include "report/docx/word_report.h"

#include <chrono>
#include <ctime>
#include <optional>

#include "output/clock.h"
#include "output/report_folder.h"
#include "report/docx/docx_document.h"
#include "report/output_names.h"
#include "report/save_output.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

// How long a report written for the word processor stays in the report folder.
constexpr int kReportsKeptDays = 7;

std::tm LocalTimeNow() {
  return LocalCalendarTime(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()));
}

// The report saved where the operator chose: written, not opened.
class SavedDocxDocument : public DocxDocument {
 public:
  using DocxDocument::DocxDocument;
  void Show() override { Save(); }
};

}  // namespace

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

bool WriteReportFile(Viewer& viewer, const std::filesystem::path& path, const WriteRule& rule,
                     ReportOffer offer) {
  DocxDocument document(path.string(), viewer.shell, rule);
  return WriteReportFile(viewer, document, path, offer);
}

}  // namespace qta
