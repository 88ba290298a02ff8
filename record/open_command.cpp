#include "record/open_command.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include "chart/axis.h"
#include "display/paging.h"
#include "display/stage_view.h"
#include "record/line_rules.h"
#include "record/load_message.h"
#include "record/record_text.h"
#include "record/stage_sections.h"
#include "record/summary.h"
#include "record/sweep_section.h"
#include "viewer/notes.h"
#include "viewer/numbers.h"
#include "viewer/reset.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

constexpr char kOpenFailed[] = "打开文件错误，请核对文件及文件名或路径......";

// The sweep range from the header: the end speed first, then the start speed, so the axis
// refuses a start above the end and an end below 0. Chart_Check takes Chart_Scan's range.
void ReadHeader(Viewer& v, const RecordText& text) {
  v.Chart_Scan.bottom.SetMinimum(0);
  v.Chart_Work_0.bottom.SetMinimum(0);
  v.Chart_Check.bottom.SetMinimum(0);

  if (TestLine(v, text.Raw(1))) {
    v.Chart_Scan.bottom.SetMaximum(WholeOf(v.Check_Text));
  } else {
    v.Chart_Scan.bottom.SetMaximum(8000);
    AddNote(v, "终止转速错误----已置为8000");
  }
  if (TestLine(v, text.Raw(0))) {
    v.Chart_Scan.bottom.SetMinimum(WholeOf(v.Check_Text));
  } else {
    v.Chart_Scan.bottom.SetMinimum(2000);
    AddNote(v, "起始转速错误----已置为2000");
  }
  if (TestLine(v, text.Raw(2))) {
    v.Stage_Count = WholeOf(v.Check_Text);
  } else {
    AddNote(v, "时效阶数数据错误----已置为0");
  }

  v.Chart_Check.bottom.SetMaximum(v.Chart_Scan.bottom.Maximum());
  v.Chart_Check.bottom.SetMinimum(v.Chart_Scan.bottom.Minimum());
}

// Paging to a stage sets the time axis to its time; the axis refuses a negative one. The first
// display meets that refusal for stage 1; for a later stage it would come from a click, outside
// any failure path, so such a file is refused here as a whole.
void RequirePageableStages(const Viewer& v) {
  const std::int64_t last = std::int64_t{v.Stage_Count} - 2;
  for (std::int64_t k = 1; k <= last; ++k) {
    if (ViewOfStage(v, static_cast<int>(k)).time < 0) {
      throw AxisRangeError("Axis Maximum Value must be >= Minimum");
    }
  }
}

void Load(Viewer& v) {
  const RecordText text = RecordText::FromFile(v.File_Name);
  ReadHeader(v, text);
  std::size_t p = 3;
  ReadSweepSection(v, text, p, kSweepBefore);
  ReadStageSections(v, text, p);
  ShowFirstStage(v);
  RequirePageableStages(v);
  ReadSweepSection(v, text, p, kSweepAfter);
  ReadSummary(v, text, p);
}

}  // namespace

void Button1Click(Viewer& v) {
  ResetView(v);
  const std::optional<std::string> chosen = v.shell.ShowOpenDialog(kOpenDialogFilter);
  if (!chosen) return;
  v.File_Name = *chosen;
  try {
    Load(v);
  } catch (const LoadMessage& stop) {
    v.shell.ShowMessage(stop.what(), kMessageCaption);
    ResetView(v);
  } catch (const std::exception&) {
    // A file that cannot be read, a line beyond its end, a conversion of a text that is no
    // number, an axis range the chart refuses, or no memory left.
    v.shell.ShowMessage(kOpenFailed, kMessageCaption);
    ResetView(v);
  }
}

}  // namespace qta
