#include "record/summary.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "display/stage_view.h"
#include "record/line_rules.h"
#include "record/load_note.h"
#include "record/path_text.h"
#include "record/record_text.h"
#include "viewer/numbers.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

// The marker stands this far above its resonance point, in G.
constexpr double kMarkerLift = 0.6;

// A resonance point: speed in r/min, acceleration in G.
struct Resonance {
  double rpm = 0;
  double g = 0;
};

void NoteSummaryLine(Viewer& v, std::size_t line) {
  AddNote(v, {LoadNote::Kind::SummaryLine, static_cast<std::int64_t>(line)});
}

void AppendStageLines(Viewer& v) {
  if (v.Stage_Count < 3) {
    const StageView stage = ViewOfStage(v, 0);
    v.Memo.Append("时效转速：" + RealText(stage.speed) + " rpm，时效时间：" + RealText(stage.time) +
                  "分钟。");
    return;
  }
  v.Memo.Append("多阶工艺：(右上窗口查阅各阶时效曲线)");
  for (int k = 0; k <= v.Stage_Count - 2; ++k) {
    const StageView stage = ViewOfStage(v, k);
    v.Memo.Append("　　　　" + IntText(k + 1) + "、时效时间：" + RealText(stage.time) +
                  "分钟，时效转速：" + RealText(stage.speed) + " rpm。");
  }
}

// One resonance pair from its speed line: the summary line, the marker, and a note for the
// first faulty line of the pair. Returns the point when both lines are numeric.
std::optional<Resonance> ReadResonance(Viewer& v, const RecordText& text, std::size_t speed_line,
                                       const char* title, Series& marker) {
  const std::string_view speed = text.Raw(speed_line);
  const std::string_view acceleration = text.Raw(speed_line + 1);
  const bool speed_numeric = TestLine(v, speed);
  if (speed_numeric && TestLine(v, acceleration)) {
    const Resonance point{RealOf(speed), RealOf(acceleration) * 0.01};
    v.Memo.Append(title + text.Text(speed_line) + " rpm，" + RealText(point.g) + "G。");
    marker.Clear();
    marker.Add(point.rpm, point.g + kMarkerLift, RealText(point.rpm) + "  " + RealText(point.g),
               clBlack);
    return point;
  }
  v.Memo.Append(title + text.Text(speed_line) + " rpm，" + text.Text(speed_line + 1) + "G。");
  NoteSummaryLine(v, speed_numeric ? speed_line + 1 : speed_line);
  return std::nullopt;
}

void AppendComparison(Viewer& v, const RecordText& text, std::size_t c, const Resonance& before,
                      const Resonance& after) {
  if (after.rpm > before.rpm) {
    v.Memo.Append("经过时效：谐振点右移" + RealText(after.rpm - before.rpm) + " rpm；");
  } else {
    v.Memo.Append("经过时效：谐振点左移" + RealText(before.rpm - after.rpm) + " rpm；");
  }
  // Both lines passed the numeric test, so the exact change exists.
  const double change = AccelerationChange(text.Raw(c + 5), text.Raw(c + 7)).value();
  const char* direction = after.g > before.g ? "升高" : "降低";
  v.Memo.Append(std::string("　　　　　谐振点加速度") + direction + RealText(change) + "G。");
}

}  // namespace

void ReadSummary(Viewer& v, const RecordText& text, std::size_t p) {
  const std::size_t c = RequireMarker(text, "C_S", p) + 1;
  RequireMarker(text, "C_E", c);

  v.Memo.Clear();
  v.Memo.Append("　　　　　　　　《时效小结》");
  v.Memo.Append("构件名称：" + text.Text(c));
  v.Memo.Append("扫频范围：" + text.Text(c + 1) + " 至 " + text.Text(c + 2) + " rpm。");
  AppendStageLines(v);
  const std::optional<Resonance> before =
      ReadResonance(v, text, c + 4, "时效前谐振点：", v.Series1_MK);
  const std::optional<Resonance> after =
      ReadResonance(v, text, c + 6, "时效后谐振点：", v.Series3_MK);
  if (before && after) {
    AppendComparison(v, text, c, *before, *after);
  } else {
    v.Memo.Append("经过时效的比较数据 略 （请核对记录文件）");
  }
  v.Memo.Append("本次时效完成时间：" + text.Text(c + 8));

  v.shell.FillWorkArea();
  v.Caption = std::string(kViewerTitle) + " " + PathText(v.File_Name);
  v.Time_Move.enabled = true;
}

}  // namespace qta
