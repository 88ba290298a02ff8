/*
 * Builds the aging summary from the record's "C_S" section. ComposeSummary reads lines at fixed
 * offsets from the line after the marker: the component, the sweep range, the before and after
 * resonance pairs and the completion time. It clears Memo, then appends to it in that order.
 * Numeric resonance pairs become chart markers, while faulty or shortened lines leave notes.
 * CompleteSummary does the desktop work, and ReadSummary runs the two halves in order.
 */
#include "record/summary.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "display/stage_view.h"
#include "numbers/numbers.h"
#include "record/line_rules.h"
#include "record/load_note.h"
#include "record/record_text.h"
#include "system/path_text.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

// The marker stands this far above its resonance point, in G.
constexpr double kMarkerLift = 0.6;

void NoteSummaryLine(Viewer& v, std::size_t line) {
  AddNote(v, {LoadNote::Kind::SummaryLine, static_cast<std::int64_t>(line)});
}

// A line of the section as the summary shows it: its first kShownCharacters characters, the rest
// replaced by "……" with a note that the line was shortened.
std::string ShownLine(Viewer& v, const RecordText& text, std::size_t line) {
  RecordText::Shown shown = text.Text(line, kShownCharacters);
  if (!shown.shortened) return std::move(shown.text);
  // Only a shortened line gets a LongLine note and the "……" ending.
  AddNote(v, {LoadNote::Kind::LongLine, static_cast<std::int64_t>(line)});
  return shown.text + "……";
}

void AppendStageLines(Viewer& v) {
  // Stage_Count holds the stages plus one, so a value under 3 means at most one stage, shown as a
  // single line for stage 0.
  if (v.Stage_Count < 3) {
    const StageView stage = ViewOfStage(v, 0);
    v.Memo.Append("时效转速：" + RealText(stage.speed) + " rpm，时效时间：" + RealText(stage.time) +
                  "分钟。");
    return;
  }
  v.Memo.Append("多阶工艺：(右上窗口查阅各阶时效曲线)");
  // The loop shows each stage that was read. For example, Stage_Count 4 shows stages 0 to 2,
  // numbered 1 to 3.
  for (int k = 0; k <= v.Stage_Count - 2; ++k) {
    const StageView stage = ViewOfStage(v, k);
    v.Memo.Append("　　　　" + IntText(k + 1) + "、时效时间：" + RealText(stage.time) +
                  "分钟，时效转速：" + RealText(stage.speed) + " rpm。");
  }
}

// One resonance pair from its speed line: the summary line, the marker, and a note for the
// first faulty line of the pair.
SummaryResonance ReadResonance(Viewer& v, const RecordText& text, std::size_t speed_line,
                               const char* title, Series& marker) {
  const std::string_view speed = text.Raw(speed_line);
  const std::string_view acceleration = text.Raw(speed_line + 1);
  SummaryResonance point{ShownLine(v, text, speed_line), {}, std::nullopt, std::nullopt};
  // The acceleration line is tested only when the speed line passes, so the note names the first
  // faulty line of the pair.
  const bool speed_numeric = TestLine(v, speed);
  if (speed_numeric && TestLine(v, acceleration)) {
    point.rpm = RealOf(speed);
    // The acceleration is scaled by 0.01, as in the sweep sections. For example, 250 gives 2.5 G,
    // with the marker at 3.1 G.
    point.g = RealOf(acceleration) * 0.01;
    point.g_text = RealText(*point.g);
    // The marker is replaced only for a valid pair; a faulty pair leaves it as it was.
    marker.Clear();
    marker.Add(*point.rpm, *point.g + kMarkerLift, RealText(*point.rpm) + "  " + point.g_text,
               clBlack);
  } else {
    // In this case rpm_text still shows the speed line as read, numeric or not.
    point.g_text = ShownLine(v, text, speed_line + 1);
    NoteSummaryLine(v, speed_numeric ? speed_line + 1 : speed_line);
  }
  v.Memo.Append(title + point.rpm_text + " rpm，" + point.g_text + "G。");
  return point;
}

void AppendComparison(Viewer& v, const RecordText& text, std::size_t c, RecordSummary& summary) {
  const double before_rpm = *summary.before.rpm;
  const double after_rpm = *summary.after.rpm;
  summary.shift_rpm = after_rpm - before_rpm;
  // Equal speeds take this branch, reporting a shift of 0.
  if (after_rpm > before_rpm) {
    v.Memo.Append("经过时效：谐振点右移" + RealText(after_rpm - before_rpm) + " rpm；");
  } else {
    v.Memo.Append("经过时效：谐振点左移" + RealText(before_rpm - after_rpm) + " rpm；");
  }
  // Both lines passed the numeric test, so the exact change exists.
  const double change = AccelerationChange(text.Raw(c + 5), text.Raw(c + 7)).value();
  const bool rose = *summary.after.g > *summary.before.g;
  summary.acceleration_change_g = rose ? change : -change;
  v.Memo.Append(std::string("　　　　　谐振点加速度") + (rose ? "升高" : "降低") +
                RealText(change) + "G。");
}

}  // namespace

RecordSummary ComposeSummary(Viewer& v, const RecordText& text, std::size_t p) {
  // C_E is only required to exist: the nine lines from c are read whatever its position.
  const std::size_t c = RequireMarker(text, "C_S", p) + 1;
  RequireMarker(text, "C_E", c);

  RecordSummary summary;
  summary.component = ShownLine(v, text, c);
  summary.sweep_from = ShownLine(v, text, c + 1);
  summary.sweep_to = ShownLine(v, text, c + 2);
  v.Memo.Clear();
  v.Memo.Append("　　　　　　　　《时效小结》");
  v.Memo.Append("构件名称：" + summary.component);
  v.Memo.Append("扫频范围：" + summary.sweep_from + " 至 " + summary.sweep_to + " rpm。");
  AppendStageLines(v);
  summary.before = ReadResonance(v, text, c + 4, "时效前谐振点：", v.Series1_MK);
  summary.after = ReadResonance(v, text, c + 6, "时效后谐振点：", v.Series3_MK);
  if (summary.before.rpm && summary.after.rpm) {
    AppendComparison(v, text, c, summary);
  } else {
    v.Memo.Append("经过时效的比较数据 略 （请核对记录文件）");
  }
  summary.completion_time = ShownLine(v, text, c + 8);
  v.Memo.Append("本次时效完成时间：" + summary.completion_time);
  return summary;
}

void CompleteSummary(Viewer& v) {
  v.shell.FillWorkArea();
  v.Caption = std::string(kViewerTitle) + " " + PathText(v.File_Name);
  v.Time_Move.enabled = true;
}

RecordSummary ReadSummary(Viewer& v, const RecordText& text, std::size_t p) {
  RecordSummary summary = ComposeSummary(v, text, p);
  CompleteSummary(v);
  return summary;
}

}  // namespace qta
