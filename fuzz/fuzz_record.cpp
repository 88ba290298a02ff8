// Runs the viewer's whole road on arbitrary bytes taken as a record file: the Open command with
// its summary, every stage's display by paging, the readouts, zooms and pans, the report sequence
// with its evaluation section against a recording document and the curves' CSV export. Any crash,
// sanitizer report or escaped exception is a finding.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "chart/chart_geometry.h"
#include "chart/chart_view.h"
#include "display/paging.h"
#include "display/readout.h"
#include "export/curve_export.h"
#include "fuzz/temporary_record.h"
#include "record/open_command.h"
#include "report/report_content.h"
#include "report/report_run.h"
#include "tests/support/fake_shell.h"
#include "tests/support/recording_document.h"
#include "viewer/reset.h"
#include "viewer/viewer.h"

namespace {

// Mouse moves over every curve point's pixel and one pixel beside it.
void MoveAlongCurve(qta::Viewer& viewer, qta::Chart& chart, const qta::Series& curve,
                    void (*handler)(qta::Viewer&, int, int)) {
  const int step = curve.Count() > 64 ? curve.Count() / 64 : 1;
  for (int i = 0; i < curve.Count(); i += step) {
    const int px = qta::XPixel(chart, curve.X(i));
    const int py = qta::YPixel(chart, curve.Y(i));
    handler(viewer, px, py);
    handler(viewer, px + 1, py - 1);
  }
}

// The operator looks into the chart: zooms about a point of the plot, into a rectangle, moves,
// fits and zooms out, with the readouts on the zoomed view; then home.
void LookInto(qta::Viewer& viewer, qta::Chart& chart, const qta::Series& curve,
              void (*handler)(qta::Viewer&, int, int)) {
  const qta::PixelRect plot = qta::PlotArea(chart);
  const int x = (plot.left + plot.right) / 2, y = (plot.top + plot.bottom) / 2;
  for (int i = 0; i < 8; ++i) qta::ZoomAbout(chart, x + i, y - i, 0.5);
  qta::ZoomToRectangle(chart, plot.left, plot.top, x, y);
  qta::PanByPixels(chart, 40, -40);
  qta::FitVertical(chart);
  MoveAlongCurve(viewer, chart, curve, handler);
  for (int i = 0; i < 12; ++i) qta::ZoomAbout(chart, x, y, 2);
  qta::HomeView(chart);
}

void Exercise(qta::Viewer& viewer) {
  qta::Time_MoveTimer(viewer);
  for (int page = 0; page < qta::kStageCapacity + 1; ++page) {
    MoveAlongCurve(viewer, viewer.Chart_Work_0, viewer.Series20, qta::Chart_Work_0MouseMove);
    qta::Label2Click(viewer);
  }
  qta::SpeedButton_Left_0Click(viewer);
  MoveAlongCurve(viewer, viewer.Chart_Scan, viewer.Series1, qta::Chart_ScanMouseMove);
  MoveAlongCurve(viewer, viewer.Chart_Check, viewer.Series3, qta::Chart_CheckMouseMove);
  LookInto(viewer, viewer.Chart_Scan, viewer.Series1, qta::Chart_ScanMouseMove);
  LookInto(viewer, viewer.Chart_Work_0, viewer.Series20, qta::Chart_Work_0MouseMove);

  qta::test::RecordingDocument document;
  viewer.Report_Evaluation = true;
  qta::WriteReport(viewer, document);
  qta::RecordCurveFiles(viewer);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& record = qta::fuzz::RecordFileOf(data, size);
  qta::test::FakeShell shell;
  auto viewer = std::make_unique<qta::Viewer>(shell);
  if (qta::OpenRecordFile(*viewer, record).Loaded()) Exercise(*viewer);
  return 0;
}
