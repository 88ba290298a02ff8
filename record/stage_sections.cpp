#include "record/stage_sections.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "record/line_rules.h"
#include "record/load_message.h"
#include "record/record_text.h"
#include "viewer/notes.h"
#include "viewer/numbers.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

// The aging time used for a stage whose time line is not numeric, in minutes.
constexpr double kDefaultStageMinutes = 25;

void RequireRoom(const Viewer& v, int values) {
  if (v.Work_Pos + values > kWorkCapacity) {
    throw LoadMessage("时效数据超出容量（最多8500个），请检查该文件数据及格式。");
  }
}

void Store(Viewer& v, double value) {
  RequireRoom(v, 1);
  v.Work_Data[v.Work_Pos++] = value;
}

void NoteStageLine(Viewer& v, std::size_t line, int column) {
  AddNote(v, "第" + IntText(static_cast<std::int64_t>(line)) + "行（时效数据" + IntText(column) +
                 "）错误----忽略处理");
}

void SetEmptyBlock(Viewer& v, int k) {
  v.Stage_Span[2 * k] = v.Work_Pos;
  v.Stage_Span[2 * k + 1] = v.Work_Pos;
}

void ReadStage(Viewer& v, const RecordText& text, std::size_t& p, int k) {
  std::string stage = "N";
  stage += IntText(k);
  const std::optional<std::size_t> start = FindMarker(text, stage + "_S", p);
  if (!start) throw LoadMessage("数据文件错误" + stage + "_S，请检查该文件数据及格式。");
  p = *start + 1;
  const std::optional<std::size_t> end = FindMarker(text, stage + "_E", p);
  if (!end) {
    SetEmptyBlock(v, k);
    return;
  }
  const std::size_t lines = *end - p;
  v.Stage_Span[2 * k] = v.Work_Pos;

  if (const std::optional<double> time = NumericLine(v, text.Raw(p))) {
    Store(v, *time);
  } else {
    NoteStageLine(v, p, 0);
    Store(v, kDefaultStageMinutes);
  }
  // The speed line is converted without a test: a text that is no number ends the load.
  v.Check_Text.assign(text.Raw(p + 1));
  Store(v, RealOf(v.Check_Text));
  p += 2;

  for (std::size_t taken = 2; taken < lines; taken += 2, p += 2) {
    const std::optional<double> time = NumericLine(v, text.Raw(p));
    if (!time) {
      NoteStageLine(v, p, 0);
      continue;
    }
    const std::optional<double> acceleration = NumericLine(v, text.Raw(p + 1));
    if (!acceleration) {
      NoteStageLine(v, p + 1, 1);
      continue;
    }
    RequireRoom(v, 2);  // a pair is stored whole or not at all
    Store(v, *time);
    Store(v, *acceleration);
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
    throw LoadMessage("时效阶数超出范围（最多5阶），请检查该文件数据及格式。");
  }
  v.Stage_Count = static_cast<std::int32_t>(count);
  v.Work_Pos = 0;
  // Stage 0 is shown even when none is read.
  if (stages < 1) SetEmptyBlock(v, 0);
  for (int k = 0; k < stages; ++k) ReadStage(v, text, p, k);
}

}  // namespace qta
