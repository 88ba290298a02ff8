#pragma once

#include <optional>
#include <string>
#include <vector>

#include "evaluation/evaluation.h"

namespace qta {

struct RecordSummary;

// The texts of the evaluation as the evaluation view, the report and qta-cli show them.

// The units the values are written in: the instrument's (rpm, G), as the viewer, qta-cli and the
// plain report show them, or the statutory units of GB 3100/3102, as the test report shows them:
// r/min, and m/s² with the instrument's g beside ("40.2 m/s²（4.10 g）").
enum class Units { Instrument, Statutory };

// A speed and an acceleration at the resolution of the evaluation, with their units: "2200 rpm"
// and "4.10 G", or "2200 r/min" and "40.2 m/s²（4.10 g）".
std::string SpeedText(double rpm, Units units);
std::string AccelerationText(double g, Units units);

inline constexpr char kEvaluationTitle[] = "时效效果评定";
// The decision rule and the resolution of the values, as the report states them above the
// conclusion.
inline constexpr char kDecisionRule[] =
    "判定规则：a～f 任一项成立即判为达到振动时效工艺效果；“无法测定”的项目不计入。";
inline constexpr char kResolutionRule[] =
    "数值分辨率：转速 1 rpm（半功率带宽小于10 rpm 时 0.1 rpm），加速度 0.01 G；时效前后的数值按此"
    "分辨率比较，显示相同即为没有变化。";
inline constexpr char kStatutoryResolutionRule[] =
    "数值分辨率：转速 1 r/min（半功率带宽小于10 r/min 时 0.1 r/min），加速度 0.01 g（1 g = "
    "9.806 65 m/s²，m/s² 值由 0.01 g 的值换算）；时效前后的数值按此分辨率比较，显示相同即为没有"
    "变化。";
// What the items are judged on, and what the report does where the record says otherwise.
inline constexpr char kPlottedPointsRule[] =
    "评定所用的数值取自图中所画的曲线点：谐振点为曲线上加速度最大的点，可能与记录文件小结中记录的"
    "谐振点不同；不同时在该项后并列注明记录值和曲线峰值。";
inline constexpr char kEvaluationCaution[] =
    "注意：仅凭 d 一项（谐振转速降低），或时效前后两次扫频的速率不同时的 c～e 各项，都可能造成"
    "误判；以上结果只是按评定规则从记录曲线算出的，是否达到时效效果由工程技术人员判断。";

// One row of the item table: "c 峰值升高", the values measured ("4.1 G → 4.6 G") or why the
// item could not be measured, the result, and where given a note on the record's own values.
struct ItemRow {
  std::string name;
  std::string measured;
  std::optional<bool> result;
  std::string note;
};
// The rows in the units given. With the record's summary `stated`, the rows of c and d note the
// resonance the summary states beside the curve's peak where the two differ at the resolution of
// the values ("时效后：记录值 2210 rpm，曲线峰值 2200 rpm").
std::vector<ItemRow> ItemRows(const Evaluation& evaluation, Units units = Units::Instrument,
                              const RecordSummary* stated = nullptr);

// "✓", "✗" or "无法测定".
std::string ResultMark(std::optional<bool> result);
// The row as one line: "c 峰值升高：4.1 G → 4.6 G ✓", or "e 半功率带宽变窄：无法测定（…）",
// with its note after it in parentheses.
std::string ItemLine(const ItemRow& row);

// "达到振动时效工艺效果（JB/T 5926-2005 5.1：c、e 成立）" naming the items that hold,
// "未观察到 JB/T 5926-2005 5.1 所列的时效效果特征" where none of those measured holds, or that
// nothing could be judged where none could be measured.
std::string ConclusionStatement(const Evaluation& evaluation);
// The statement after "结论：".
std::string ConclusionText(const Evaluation& evaluation);

// What could not be measured and why, each under its name in qta-cli's JSON ("before",
// "after.bandwidth_rpm", "stages[1]", "stages[0].shape", "items.e"), in that order.
struct Unmeasured {
  std::string what;
  std::string why;
};
std::vector<Unmeasured> UnmeasuredValues(const Evaluation& evaluation);

// The rules with their thresholds, one paragraph each.
std::vector<std::string> EvaluationRules();

// A shape's name in qta-cli's JSON ("rise-flat") and its text for the operator ("先升后平").
struct ShapeNames {
  const char* key;
  const char* text;
};
ShapeNames NamesOf(StageShape shape);

}  // namespace qta
