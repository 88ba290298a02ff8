#include "record/record_reading.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "chart/axis.h"
#include "display/paging.h"
#include "display/stage_view.h"
#include "numbers/numbers.h"
#include "record/line_rules.h"
#include "record/load_failure.h"
#include "record/load_note.h"
#include "record/record_text.h"
#include "record/stage_sections.h"
#include "record/summary.h"
#include "record/sweep_section.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

// `reason`: why the axis refused, for the operator.
LoadError AxisRefusal(std::int64_t line, const std::string& what, const std::string& reason,
                      const AxisRangeError& error) {
  return LoadError({LoadFailure::Kind::General, line, what + " refused: " + error.what(), reason});
}

// Sets the sweep axis's end from a header line, reporting a refusal with its line.
template <typename Setter>
void SetFromHeader(std::int64_t line, const std::string& what, const std::string& reason,
                   Setter set) {
  try {
    set();
  } catch (const AxisRangeError& error) {
    throw AxisRefusal(line, what, reason, error);
  }
}

// The sweep range from the header: the end speed first, then the start speed, so the axis
// refuses a start above the end and an end below 0. Chart_Check takes Chart_Scan's range.
void ReadHeader(Viewer& v, const RecordText& text) {
  v.Chart_Scan.bottom.SetMinimum(0);
  v.Chart_Work_0.bottom.SetMinimum(0);
  v.Chart_Check.bottom.SetMinimum(0);

  if (TestLine(v, text.Raw(1))) {
    SetFromHeader(1, "end speed " + v.Check_Text, "扫频终止转速" + v.Check_Text + "小于0",
                  [&] { v.Chart_Scan.bottom.SetMaximum(WholeOf(v.Check_Text)); });
  } else {
    v.Chart_Scan.bottom.SetMaximum(8000);
    AddNote(v, {LoadNote::Kind::EndSpeed});
  }
  if (TestLine(v, text.Raw(0))) {
    SetFromHeader(
        0, "start speed " + v.Check_Text,
        "扫频起始转速" + v.Check_Text + "大于终止转速" + RealText(v.Chart_Scan.bottom.Maximum()),
        [&] { v.Chart_Scan.bottom.SetMinimum(WholeOf(v.Check_Text)); });
  } else {
    SetFromHeader(
        0, "default start speed 2000",
        "扫频起始转速有误，其默认值2000大于终止转速" + RealText(v.Chart_Scan.bottom.Maximum()),
        [&] { v.Chart_Scan.bottom.SetMinimum(2000); });
    AddNote(v, {LoadNote::Kind::StartSpeed});
  }
  if (TestLine(v, text.Raw(2))) {
    v.Stage_Count = WholeOf(v.Check_Text);
  } else {
    AddNote(v, {LoadNote::Kind::StageCount});
  }

  v.Chart_Check.bottom.SetMaximum(v.Chart_Scan.bottom.Maximum());
  v.Chart_Check.bottom.SetMinimum(v.Chart_Scan.bottom.Minimum());
}

// Paging to a stage sets the time axis to its time; the axis refuses a negative one. The first
// display meets that refusal for stage 1; for a later stage it would come from a click, outside
// any failure path, so such a file is refused here as a whole.
std::string StageTime(const Viewer& v, std::int64_t k) {
  return "the time axis of stage " + IntText(k + 1) + " (" +
         RealText(ViewOfStage(v, static_cast<int>(k)).time) + " minutes)";
}

std::string NegativeStageTime(const Viewer& v, std::int64_t k) {
  return "第" + IntText(k + 1) + "阶时效时间为负数（" +
         RealText(ViewOfStage(v, static_cast<int>(k)).time) + "分钟）";
}

void ShowFirstPage(Viewer& v) {
  try {
    ShowFirstStage(v);
  } catch (const AxisRangeError& error) {
    throw AxisRefusal(-1, StageTime(v, 0), NegativeStageTime(v, 0), error);
  }
}

void RequirePageableStages(const Viewer& v) {
  const std::int64_t last = std::int64_t{v.Stage_Count} - 2;
  for (std::int64_t k = 1; k <= last; ++k) {
    if (ViewOfStage(v, static_cast<int>(k)).time < 0) {
      throw AxisRefusal(-1, StageTime(v, k), NegativeStageTime(v, k),
                        AxisRangeError("Axis Maximum Value must be >= Minimum"));
    }
  }
}

}  // namespace

RecordSummary ReadRecord(Viewer& v, LoadProgress& progress) {
  const RecordText text = RecordText::FromFile(v.File_Name, &progress);
  ReadHeader(v, text);
  std::size_t p = 3;
  ReadSweepSection(v, text, p, kSweepBefore);
  ReadStageSections(v, text, p);
  ShowFirstPage(v);
  RequirePageableStages(v);
  ReadSweepSection(v, text, p, kSweepAfter);
  RecordSummary summary = ComposeSummary(v, text, p);
  CloseNotes(v);
  return summary;
}

}  // namespace qta
