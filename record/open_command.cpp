#include "record/open_command.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <new>
#include <optional>
#include <string>

#include "chart/axis.h"
#include "display/paging.h"
#include "display/stage_view.h"
#include "record/line_rules.h"
#include "record/load_note.h"
#include "record/record_text.h"
#include "record/stage_sections.h"
#include "record/summary.h"
#include "record/sweep_section.h"
#include "viewer/numbers.h"
#include "viewer/reset.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

LoadError AxisRefusal(std::int64_t line, const std::string& what, const AxisRangeError& error) {
  return LoadError({LoadFailure::Kind::General, line, what + " refused: " + error.what()});
}

// Sets the sweep axis's end from a header line, reporting a refusal with its line.
template <typename Setter>
void SetFromHeader(std::int64_t line, const std::string& what, Setter set) {
  try {
    set();
  } catch (const AxisRangeError& error) {
    throw AxisRefusal(line, what, error);
  }
}

// The sweep range from the header: the end speed first, then the start speed, so the axis
// refuses a start above the end and an end below 0. Chart_Check takes Chart_Scan's range.
void ReadHeader(Viewer& v, const RecordText& text) {
  v.Chart_Scan.bottom.SetMinimum(0);
  v.Chart_Work_0.bottom.SetMinimum(0);
  v.Chart_Check.bottom.SetMinimum(0);

  if (TestLine(v, text.Raw(1))) {
    SetFromHeader(1, "end speed " + v.Check_Text,
                  [&] { v.Chart_Scan.bottom.SetMaximum(WholeOf(v.Check_Text)); });
  } else {
    v.Chart_Scan.bottom.SetMaximum(8000);
    AddNote(v, {LoadNote::Kind::EndSpeed});
  }
  if (TestLine(v, text.Raw(0))) {
    SetFromHeader(0, "start speed " + v.Check_Text,
                  [&] { v.Chart_Scan.bottom.SetMinimum(WholeOf(v.Check_Text)); });
  } else {
    v.Chart_Scan.bottom.SetMinimum(2000);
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

void ShowFirstPage(Viewer& v) {
  try {
    ShowFirstStage(v);
  } catch (const AxisRangeError& error) {
    throw AxisRefusal(-1, StageTime(v, 0), error);
  }
}

void RequirePageableStages(const Viewer& v) {
  const std::int64_t last = std::int64_t{v.Stage_Count} - 2;
  for (std::int64_t k = 1; k <= last; ++k) {
    if (ViewOfStage(v, static_cast<int>(k)).time < 0) {
      throw AxisRefusal(-1, StageTime(v, k),
                        AxisRangeError("Axis Maximum Value must be >= Minimum"));
    }
  }
}

RecordSummary Load(Viewer& v) {
  const RecordText text = RecordText::FromFile(v.File_Name);
  ReadHeader(v, text);
  std::size_t p = 3;
  ReadSweepSection(v, text, p, kSweepBefore);
  ReadStageSections(v, text, p);
  ShowFirstPage(v);
  RequirePageableStages(v);
  ReadSweepSection(v, text, p, kSweepAfter);
  return ReadSummary(v, text, p);
}

// Loads the file named by File_Name into the reset view. The failures of every step travel here
// as exceptions; the one the operator is told of is returned.
LoadOutcome LoadNamedFile(Viewer& v) {
  const auto failed = [](LoadFailure failure) { return LoadOutcome{std::move(failure), {}}; };
  try {
    return LoadOutcome{std::nullopt, Load(v)};
  } catch (const LoadError& error) {
    return failed(error.Failure());
  } catch (const LineRangeError& error) {
    return failed(
        {LoadFailure::Kind::General, static_cast<std::int64_t>(error.line), error.what()});
  } catch (const std::bad_alloc&) {
    return failed({LoadFailure::Kind::General, -1, "out of memory"});
  } catch (const std::exception& error) {
    // A file that cannot be read, a conversion of a text that is no number.
    return failed({LoadFailure::Kind::General, -1, error.what()});
  }
}

LoadOutcome LoadChosenFile(Viewer& v, const std::string& path) {
  v.File_Name = path;
  LoadOutcome outcome = LoadNamedFile(v);
  if (outcome.failure) {
    // The message box shows over what this load had read (the previous record was reset before
    // it began); once it is dismissed, the view is reset.
    v.shell.ShowMessage(MessageText(*outcome.failure), kMessageCaption);
    ResetView(v);
  }
  return outcome;
}

}  // namespace

LoadOutcome OpenRecordFile(Viewer& v, const std::string& path) {
  ResetView(v);
  return LoadChosenFile(v, path);
}

std::optional<LoadOutcome> Button1Click(Viewer& v) {
  ResetView(v);
  const std::optional<std::string> chosen = v.shell.ShowOpenDialog(kOpenDialogFilter);
  if (!chosen) return std::nullopt;
  return LoadChosenFile(v, *chosen);
}

}  // namespace qta
