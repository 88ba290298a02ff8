#pragma once

#include <string>
#include <vector>

namespace qta {

struct Chart;
struct Viewer;

// One CSV file of a record's curves: its name and its content.
struct CurveFile {
  std::string name;
  std::string csv;
};

// Every curve of the loaded record as CSV: sweep_before.csv (Series1), stage_1.csv ...
// stage_N.csv (each stage as ShowStage draws it), sweep_after.csv (Series3).
std::vector<CurveFile> RecordCurveFiles(const Viewer& viewer);

// The curve on one of the viewer's charts as CSV: its line series, with the time header on the
// aging chart and the speed header on the sweep charts.
std::string ChartCurveCsv(const Viewer& viewer, const Chart& chart);

}  // namespace qta
