// qta-cli report RECORD OUT.docx|OUT.pdf [--size WxH] [--evaluation]: the report of a loaded
// record written to OUT in the format its extension names, by the same sequence as the window's
// report button, without opening it; --evaluation ends it with the aging-effect evaluation, as the
// evaluation view's check box does.
#include "report/report_command.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/commands.h"
#include "app/cli/load_record.h"
#include "app/cli/offscreen_gui.h"
#include "app/cli/report_charts.h"
#include "app/cli/size_option.h"
#include "report/output_file.h"
#include "report/pdf/pdf_report.h"

namespace qta::cli {
namespace {

constexpr char kUsage[] =
    "usage: qta-cli report RECORD OUT.docx|OUT.pdf [--size WxH] [--evaluation]\n";

}  // namespace

int RunReport(const std::vector<std::string>& args) {
  std::optional<ChartSize> size;
  bool evaluation = false;
  std::vector<std::string> places;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--size") {
      size = i + 1 < args.size() ? ParseChartSize(args[++i]) : std::nullopt;
      if (!size) {
        std::fputs("qta-cli report: --size takes WxH, each from 1 to 10000\n", stderr);
        return 2;
      }
    } else if (args[i] == "--evaluation") {
      evaluation = true;
    } else {
      places.push_back(args[i]);
    }
  }
  if (places.size() != 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }

  if (IsSameFile(places[1], places[0])) {
    std::fputs("qta-cli report: the output is the record itself; nothing written\n", stderr);
    return 1;
  }
  OffscreenGui gui;
  LoadedRecord record(places[0]);
  if (!record.Loaded()) {
    std::fputs("qta-cli report: the record was not loaded; nothing written\n", stderr);
    return 1;
  }
  Viewer& viewer = record.viewer();
  if (!HasCurvesToReport(viewer)) {
    std::fputs(
        "qta-cli report: note: a curve holds 3 points or fewer; the window's report "
        "button does nothing for this record\n",
        stderr);
  }
  SetReportChartSizes(viewer, size);
  viewer.Report_Evaluation = evaluation;
  return WriteReportFileOfFormat(viewer, places[1]) ? 0 : 1;
}

}  // namespace qta::cli
