// Runs the viewer's whole road on arbitrary bytes taken as a record file: the Open command with
// its summary, every stage's display by paging, the readouts, the report sequence with its
// evaluation section against a recording document and the curves' CSV export. Any crash,
// sanitizer report or escaped exception is a finding.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "chart/chart_geometry.h"
#include "display/paging.h"
#include "display/readout.h"
#include "fuzz/temporary_record.h"
#include "record/open_command.h"
#include "report/curve_export.h"
#include "report/report_command.h"
#include "report/report_content.h"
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

void Exercise(qta::Viewer& viewer) {
  qta::Time_MoveTimer(viewer);
  for (int page = 0; page < qta::kStageCapacity + 1; ++page) {
    MoveAlongCurve(viewer, viewer.Chart_Work_0, viewer.Series20, qta::Chart_Work_0MouseMove);
    qta::Label2Click(viewer);
  }
  qta::SpeedButton_Left_0Click(viewer);
  MoveAlongCurve(viewer, viewer.Chart_Scan, viewer.Series1, qta::Chart_ScanMouseMove);
  MoveAlongCurve(viewer, viewer.Chart_Check, viewer.Series3, qta::Chart_CheckMouseMove);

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
