/*
 * Builds the file names offered for a chart's picture or data and for the report from the viewer's
 * summary (Memo) and stage. The component name comes from the summary's second line, made fit for
 * a file name. FittedFileName then joins the parts, with "_" only where both neighbours are there.
 */
#include "report/output_names.h"

#include <algorithm>

#include "numbers/numbers.h"
#include "output/file_names.h"
#include "report/report_content.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

constexpr std::string_view kCompletionLabel = "本次时效完成时间：";

std::string ComponentOf(const Viewer& v) { return FileNameOf(ComponentName(v.Memo.Line(1))); }

// "2008-06-18 15:42" as "2008-06-18_1542": no colon, no blank.
std::string TimeForFileName(std::string_view time) {
  // The colons are dropped first, so "15:42" becomes "1542" and not whatever FileNameOf would make
  // of a colon.
  std::string without_colons;
  for (const char c : time) {
    if (c != ':') without_colons += c;
  }
  std::string name = FileNameOf(without_colons);
  std::replace(name.begin(), name.end(), ' ', '_');
  return name;
}

// "_" between two parts of a name where both are there.
std::string Separator(const std::string& first, const std::string& second) {
  // With no component, "sweep_before" stands alone instead of starting with "_".
  return first.empty() || second.empty() ? "" : "_";
}

}  // namespace

std::string ChartCurveName(const Viewer& v, const Chart& chart) {
  // Stage_Now counts from 0, so stage 0 is named "stage_1". It is widened first so the +1 cannot
  // overflow.
  if (&chart == &v.Chart_Work_0) return "stage_" + IntText(std::int64_t{v.Stage_Now} + 1);
  // Any chart other than Chart_Work_0 or Chart_Check counts as the sweep before.
  return &chart == &v.Chart_Check ? "sweep_after" : "sweep_before";
}

std::string ChartFileName(const Viewer& v, const Chart& chart, std::string_view extension) {
  const std::string component = ComponentOf(v);
  const std::string curve = ChartCurveName(v, chart);
  return FittedFileName({component, Separator(component, curve) + curve}, extension);
}

std::string ReportFileName(const Viewer& v, std::string_view extension) {
  const std::string completion = v.Memo.Line(CompletionLineIndex(v.Stage_Count));
  // "本次时效完成时间：2008-06-18 15:42" gives "2008-06-18_1542". A line without the label gives no time,
  // so the name ends at "时效报告".
  const std::string time = completion.starts_with(kCompletionLabel)
                               ? TimeForFileName(completion.substr(kCompletionLabel.size()))
                               : std::string();
  return FittedFileName({ComponentOf(v), "时效报告" + Separator("时效报告", time), time},
                        extension);
}

}  // namespace qta
