// qta-cli report RECORD OUT.docx|OUT.pdf [--size WxH] [--evaluation] [--settings FILE.ini
// [--fields FILE.json]] [--force]: the report of a loaded record written to OUT in the format its
// extension names, by the same sequence as the window's report button, without opening it;
// --evaluation ends it with the aging-effect evaluation, as the evaluation view's check box does;
// lab settings that ask for the test-report form give it, with the fields of the JSON file. A
// file at OUT is replaced only with --force, and never when it is the record itself.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/command_help.h"
#include "app/cli/commands.h"
#include "app/cli/form_options.h"
#include "app/cli/load_record.h"
#include "app/cli/offscreen_gui.h"
#include "app/cli/output_refusal.h"
#include "app/cli/report_charts.h"
#include "app/cli/size_option.h"
#include "lab/report_fields.h"
#include "output/output_file.h"
#include "report/pdf/pdf_report.h"
#include "report/report_run.h"
#include "system/console_text.h"
#include "system/native_path.h"
#include "system/path_text.h"

namespace qta::cli {

int RunReport(const std::vector<std::string>& args) {
  std::optional<ChartSize> size;
  bool evaluation = false;
  bool force = false;
  std::string settings;
  std::string fields_file;
  std::vector<std::string> places;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if ((args[i] == "--settings" || args[i] == "--fields") && i + 1 < args.size()) {
      (args[i] == "--settings" ? settings : fields_file) = args[i + 1];
      ++i;
    } else if (args[i] == "--force") {
      force = true;
    } else if (args[i] == "--size") {
      size = i + 1 < args.size() ? ParseChartSize(args[++i]) : std::nullopt;
      if (!size) {
        PrintText(stderr, "qta-cli report: %s", kSizeRule);
        return 2;
      }
    } else if (args[i] == "--evaluation") {
      evaluation = true;
    } else {
      places.push_back(args[i]);
    }
  }
  if (places.size() != 2 || (!fields_file.empty() && settings.empty())) {
    WriteText(stderr, UsageOf("report"));
    return 2;
  }
  if (!HasReportExtension(NativePath(places[1]))) {
    PrintText(stderr,
              "qta-cli report: %s: the report's name must end in .docx or .pdf (in any case); "
              "nothing written\n",
              PathText(places[1]).c_str());
    return 2;
  }
  std::optional<ReportForm> form;
  ReportFields given;
  if (!settings.empty()) {
    if (const std::optional<int> status = ReadFormSettings("report", settings, form))
      return *status;
  }
  if (!fields_file.empty()) {
    if (const std::optional<int> status = ReadJsonFields("report", fields_file, given))
      return *status;
    if (!form) {
      WriteText(stderr,
                "qta-cli report: note: the lab settings do not ask for the test-report form; "
                "the fields are not used\n");
    }
  }

  if (const std::optional<std::string> refusal =
          OutputRefusal(NativePath(places[1]), NativePath(places[0]), force)) {
    PrintText(stderr, "qta-cli report: %s: %s; nothing written\n", PathText(places[1]).c_str(),
              refusal->c_str());
    return 1;
  }
  OffscreenGui gui;
  LoadedRecord record(places[0]);
  if (!record.Loaded()) {
    WriteText(stderr, "qta-cli report: the record was not loaded; nothing written\n");
    return 1;
  }
  Viewer& viewer = record.viewer();
  if (!HasCurvesToReport(viewer)) {
    WriteText(stderr,
              "qta-cli report: note: a curve holds 3 points or fewer; the window's report "
              "button does nothing for this record\n");
  }
  SetReportChartSizes(viewer, size);
  viewer.Report_Evaluation = evaluation;
  if (form) {
    const std::string what = fields_file.empty() ? "the fields" : fields_file;
    NoteRecordMismatches("report", what, given, viewer);
    form->fields = CompletedFields(given, viewer);
    if (!RequiredFieldsGiven("report", what, form->fields)) return 2;
    if (!FieldsUsable("report", "the record's fields", form->fields)) return 1;
    viewer.Report_Form = std::move(form);
  }
  // Without --force a file that turned up since the check is not replaced either.
  return WriteReportFileOfFormat(viewer, NativePath(places[1]),
                                 force ? WhenTaken::Replace : WhenTaken::Refuse)
             ? 0
             : 1;
}

}  // namespace qta::cli
