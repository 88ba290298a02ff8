#include "record/stage_sections.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "numbers/numbers.h"
#include "record/line_rules.h"
#include "record/load_failure.h"
#include "record/load_note.h"
#include "record/record_text.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

// The header line of the stage count.
constexpr std::int64_t kStageCountLine = 2;
// The aging time used for a stage whose time line is not numeric, in minutes.
constexpr double kDefaultStageMinutes = 25;

// `line` is the record line whose value would be stored.
void RequireRoom(const Viewer& v, int values, std::size_t line) {
  if (v.Work_Pos + values > kWorkCapacity) {
    throw LoadError({LoadFailure::Kind::StoreFull, static_cast<std::int64_t>(line), {}});
  }
}

void Store(Viewer& v, double value, std::size_t line) {
  RequireRoom(v, 1, line);
  v.Work_Data[v.Work_Pos++] = value;
}

void NoteStageLine(Viewer& v, std::size_t line, int column) {
  AddNote(v, {LoadNote::Kind::StageLine, static_cast<std::int64_t>(line), column});
}

// The stage's speed line is converted without a test: a text that is no number ends the load.
double StageSpeed(Viewer& v, const RecordText& text, std::size_t line) {
  v.Check_Text.assign(text.Raw(line));
  try {
    return RealOf(v.Check_Text);
  } catch (const ConversionError& error) {
    // The line as the operator reads it: decoded, and short.
    constexpr std::size_t kShown = 20;
    const RecordText::Shown shown = text.Text(line, kShown);
    throw LoadError({LoadFailure::Kind::General, static_cast<std::int64_t>(line),
                     std::string("stage speed ") + error.what(),
                     "时效转速“" + shown.text + (shown.shortened ? "……" : "") + "”不是数字"});
  }
}

void SetEmptyBlock(Viewer& v, int k) {
  v.Stage_Span[2 * k] = v.Work_Pos;
  v.Stage_Span[2 * k + 1] = v.Work_Pos;
}

void ReadStage(Viewer& v, const RecordText& text, std::size_t& p, int k) {
  std::string stage = "N";
  stage += IntText(k);
  const std::optional<std::size_t> start = FindMarker(text, stage + "_S", p);
  if (!start) throw LoadError({LoadFailure::Kind::MissingStageMarker, -1, stage + "_S"});
  p = *start + 1;
  const std::optional<std::size_t> end = FindMarker(text, stage + "_E", p);
  if (!end) {
    SetEmptyBlock(v, k);
    return;
  }
  const std::size_t lines = *end - p;
  v.Stage_Span[2 * k] = v.Work_Pos;

  if (const std::optional<double> time = NumericLine(v, text.Raw(p))) {
    Store(v, *time, p);
  } else {
    NoteStageLine(v, p, 0);
    Store(v, kDefaultStageMinutes, p);
  }
  Store(v, StageSpeed(v, text, p + 1), p + 1);
  p += 2;

  // The pairs are tested without Check_Text: nothing reads it before the next stage's speed line
  // or the summary's tests set it.
  RecordText::Cursor line(text, p);
  for (std::size_t taken = 2; taken < lines; taken += 2, p += 2) {
    const std::optional<double> time = NumericReal(line.Take());
    if (!time) {
      line.Next();
      NoteStageLine(v, p, 0);
      continue;
    }
    const std::optional<double> acceleration = NumericReal(line.Take());
    if (!acceleration) {
      NoteStageLine(v, p + 1, 1);
      continue;
    }
    RequireRoom(v, 2, p);  // a pair is stored whole or not at all
    Store(v, *time, p);
    Store(v, *acceleration, p + 1);
  }
  v.Stage_Span[2 * k + 1] = v.Work_Pos;
}

}  // namespace

void ReadStageSections(Viewer& v, const RecordText& text, std::size_t& p) {
  // In 64 bits, so that no header count can overflow: 0 reads one stage, a negative count none.
  std::int64_t count = v.Stage_Count == 0 ? 1 : v.Stage_Count;
  count += 1;
  const std::int64_t stages = count - 1;
  if (stages > kStageCapacity) {
    throw LoadError({LoadFailure::Kind::TooManyStages, kStageCountLine, {}});
  }
  v.Stage_Count = static_cast<std::int32_t>(count);
  v.Work_Pos = 0;
  // Stage 0 is shown even when none is read.
  if (stages < 1) SetEmptyBlock(v, 0);
  for (int k = 0; k < stages; ++k) ReadStage(v, text, p, k);
}

}  // namespace qta
