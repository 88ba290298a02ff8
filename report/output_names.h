#pragma once

#include <string>
#include <string_view>

namespace qta {

struct Chart;
struct Viewer;

// The name the chart's curve has among the record's files, without extension: sweep_before,
// stage_<n> for the stage on view, sweep_after.
std::string ChartCurveName(const Viewer& viewer, const Chart& chart);

// The name offered for a chart's picture or data: the component name, "_" and the curve's name
// (sweep_before, stage_<n>, sweep_after), then the extension (".png", ".csv").
std::string ChartFileName(const Viewer& viewer, const Chart& chart, std::string_view extension);

// The name offered for the report: the report's title (the component name and "时效报告"), "_"
// and the completion time of the summary, then the extension (".pdf").
std::string ReportFileName(const Viewer& viewer, std::string_view extension);

}  // namespace qta
