/*
 * Turns the viewer's curves into named CSV texts, either every curve of the loaded record or the
 * single curve on one chart, using CurveCsv for each text.
 */
#include "export/curve_export.h"

#include "display/stage_view.h"
#include "export/curve_csv.h"
#include "numbers/numbers.h"
#include "viewer/viewer.h"

namespace qta {

std::vector<CurveFile> RecordCurveFiles(const Viewer& v) {
  // Each text is moved in, never copied: a sweep's text may take a hundred megabytes.
  std::vector<CurveFile> files;
  files.push_back({"sweep_before.csv", CurveCsv(kSpeedCsvHeader, v.Series1)});
  for (int k = 0; k < StagesOfLoad(v); ++k) {
    // A stage has no series of its own kept here, so each one is drawn into a temporary line
    // series first; the files are numbered from 1.
    Series curve("stage", SeriesKind::Line, clWindowText);
    DrawStageCurve(ViewOfStage(v, k), curve);
    files.push_back({"stage_" + IntText(k + 1) + ".csv", CurveCsv(kTimeCsvHeader, curve)});
  }
  files.push_back({"sweep_after.csv", CurveCsv(kSpeedCsvHeader, v.Series3)});
  return files;
}

std::string ChartCurveCsv(const Viewer& v, const Chart& chart) {
  const char* header = &chart == &v.Chart_Work_0 ? kTimeCsvHeader : kSpeedCsvHeader;
  for (const Series* series : chart.series) {
    if (series->Kind() == SeriesKind::Line) return CurveCsv(header, *series);
  }
  // A chart without a line series still gives a file: the byte-order mark and header with no point
  // lines.
  return CurveCsv(header, Series("none", SeriesKind::Line, clWindowText));
}

}  // namespace qta
