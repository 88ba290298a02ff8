/*
 * Turns an Evaluation into the Chinese texts shown to the operator: one row per item, the
 * conclusion, the list of unmeasured values and the rules. UnitTexts writes speeds and
 * accelerations at the resolutions of resolution.h in either set of units. The *Missing helpers
 * each give a reason or nothing, and ReasonsOf and Joined join the reasons given. ItemRows uses
 * these reasons as the measured text of an item that is nothing. UnmeasuredValues reuses the same
 * helpers and ItemRows, pairing its six rows with the letters a to f by position.
 */
#include "evaluation/evaluation_text.h"

#include <cstdint>

#include "evaluation/resolution.h"
#include "numbers/numbers.h"
#include "viewer/record_summary.h"

namespace qta {
namespace {

constexpr char kBeforeSweep[] = "时效前扫频曲线";
constexpr char kAfterSweep[] = "时效后扫频曲线";

constexpr char kNoShape[] = "加速度不大于0";

// Speeds and accelerations written in one set of units.
struct UnitTexts {
  Units units;

  const char* Rpm() const { return units == Units::Statutory ? "r/min" : "rpm"; }
  std::string Speed(double rpm) const { return ResolvedText(kSpeedResolution, rpm); }
  // Both forms start from the value at 0.01 G, so accelerations that print alike in G also print
  // alike in m/s².
  std::string Acceleration(double g) const {
    const std::string instrument = ResolvedText(kAccelerationResolution, g);
    if (units == Units::Instrument) return instrument + " G";
    return MetricAccelerationText(g) + " m/s²（" + instrument + " g）";
  }
};

std::string CountText(std::size_t n) { return IntText(static_cast<std::int64_t>(n)); }

std::string TooFewPoints(const std::string& curve, std::size_t points, std::size_t needed) {
  // No points gets its own phrase instead of a count of 0.
  const std::string have = points == 0 ? "没有数据点" : "只有" + CountText(points) + "个点";
  return curve + have + "，至少需要" + CountText(needed) + "个点";
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string text;
  // The separator goes only between parts; no parts give an empty string.
  for (const std::string& part : parts) text += (text.empty() ? "" : "；") + part;
  return text;
}

std::optional<std::string> BeforeMissing(const Evaluation& e) {
  if (e.before) return std::nullopt;
  return TooFewPoints(kBeforeSweep, e.before_points, kSweepMinPoints);
}

std::optional<std::string> AfterMissing(const Evaluation& e, const UnitTexts& u) {
  if (e.after) return std::nullopt;
  // The checks follow the order in which Evaluate can fail to measure the re-scan: too few points,
  // then no pre-aging resonance.
  if (e.after_points < kSweepMinPoints) {
    return TooFewPoints(kAfterSweep, e.after_points, kSweepMinPoints);
  }
  if (!e.before) return "时效前谐振点无法测定，时效后无从对照";
  const double rpm = e.before->resonance_rpm;
  const SpeedWindow window = ResonanceWindowOf(rpm);
  // The remaining case reported is that no re-scan point lay within the window around the
  // pre-aging resonance speed.
  return std::string(kAfterSweep) + "在时效前谐振转速 " + u.Speed(rpm) + " " + u.Rpm() +
         " 的±15%（" + u.Speed(window.low) + "～" + u.Speed(window.high) + " " + u.Rpm() +
         "）内没有数据点";
}

std::optional<std::string> BandMissing(const std::optional<SweepMeasure>& m, std::size_t points,
                                       const std::string& curve, const UnitTexts& u) {
  // Nothing where the sweep itself is unmeasured, as BeforeMissing or AfterMissing gives that
  // reason, or where the band was measured.
  if (!m || m->bandwidth_rpm) return std::nullopt;
  // The negated test also catches a NaN peak.
  if (!(m->peak_g > 0)) return curve + "的峰值加速度不大于0，没有半功率带宽";
  const bool left = m->band.left_rpm.has_value();
  const bool right = m->band.right_rpm.has_value();
  // Both crossings missing, else the left one, else the right one.
  const char* sides = !left && !right ? "两侧" : (!left ? "左侧" : "右侧");
  std::string text = curve + "在谐振峰（" + u.Speed(m->resonance_rpm) + " " + u.Rpm() + "）" +
                     sides + "没有降到半功率水平 " + u.Acceleration(m->band.level_g) + " 以下";
  // A peak at an end of the curve has no points beyond it on that side, which explains the missing
  // crossing.
  if (!left && m->peak_index == 0) text += "（谐振峰是曲线的第一个点）";
  if (!right && m->peak_index + 1 == points) text += "（谐振峰是曲线的最后一个点）";
  return text;
}

// The reasons among `reasons` that are there, joined.
std::string ReasonsOf(std::initializer_list<std::optional<std::string>> reasons) {
  std::vector<std::string> present;
  for (const std::optional<std::string>& reason : reasons) {
    if (reason) present.push_back(*reason);
  }
  return Joined(present);
}

std::string StageName(std::size_t k) { return "第" + CountText(k + 1) + "阶"; }

std::string StageMissing(std::size_t k, std::size_t points) {
  return TooFewPoints(StageName(k) + "时效曲线", points, kStageMinPoints);
}

// Each stage's shape with its figures, or why it has none.
std::string StagesText(const Evaluation& e, const UnitTexts& u) {
  if (e.stages.empty()) return "记录中没有时效阶段";
  std::vector<std::string> parts;
  for (std::size_t k = 0; k < e.stages.size(); ++k) {
    const StageMeasure& stage = e.stages[k];
    if (!stage.figures) {
      parts.push_back(StageMissing(k, stage.points));
      continue;
    }
    const StageFigures& f = *stage.figures;
    const std::string figures = "始 " + u.Acceleration(f.start_g) + "，末 " +
                                u.Acceleration(f.end_g) + "，最高 " + u.Acceleration(f.max_g);
    // A stage without a shape still shows its figures, beside the reason it has no shape.
    parts.push_back(StageName(k) + " " +
                    (f.shape ? std::string(NamesOf(*f.shape).text) + "（" + figures + "）"
                             : "无形态（" + std::string(kNoShape) + "；" + figures + "）"));
  }
  return Joined(parts);
}

// Both half-power bandwidths at the resolution of the pair.
std::string BandsText(const Evaluation& e, const UnitTexts& u) {
  // Called only when item e has a value, which Evaluate gives only where both bandwidths exist, so
  // both dereferences hold.
  const double before = *e.before->bandwidth_rpm;
  const double after = *e.after->bandwidth_rpm;
  const Resolution resolution = BandResolution(before, after);
  return ResolvedText(resolution, before) + " → " + ResolvedText(resolution, after) + " " + u.Rpm();
}

std::string SweepsMissing(const Evaluation& e, const UnitTexts& u) {
  return ReasonsOf({BeforeMissing(e), AfterMissing(e, u)});
}

std::string BandsMissing(const Evaluation& e, const UnitTexts& u) {
  return ReasonsOf({BeforeMissing(e), AfterMissing(e, u),
                    BandMissing(e.before, e.before_points, kBeforeSweep, u),
                    BandMissing(e.after, e.after_points, kAfterSweep, u)});
}

// Where the record states another value than the curve's peak, on either side of the aging:
// "时效后：记录值 2210 rpm，曲线峰值 2200 rpm". `text` writes a value at its resolution.
template <typename Text>
std::string StatedBeside(std::optional<double> stated_before, double curve_before,
                         std::optional<double> stated_after, double curve_after, const Text& text) {
  std::vector<std::string> sides;
  const auto side = [&](const char* when, std::optional<double> stated, double curve) {
    // The values are compared as written, so values alike at the resolution give no note: a stated
    // 2210 beside a curve peak of 2200 gives a note, 2200.4 beside 2200 does not.
    if (stated && text(*stated) != text(curve)) {
      sides.push_back(std::string(when) + "：记录值 " + text(*stated) + "，曲线峰值 " +
                      text(curve));
    }
  };
  side("时效前", stated_before, curve_before);
  side("时效后", stated_after, curve_after);
  return Joined(sides);
}

}  // namespace

std::string SpeedText(double rpm, Units units) {
  const UnitTexts u{units};
  return u.Speed(rpm) + " " + u.Rpm();
}

std::string AccelerationText(double g, Units units) { return UnitTexts{units}.Acceleration(g); }

ShapeNames NamesOf(StageShape shape) {
  switch (shape) {
    case StageShape::RiseFlat:
      return {"rise-flat", "先升后平"};
    case StageShape::RiseFallFlat:
      return {"rise-fall-flat", "先升后降再平"};
    case StageShape::Flat:
      return {"flat", "平稳"};
    case StageShape::Unsettled:
      break;
  }
  return {"unsettled", "未趋平稳"};
}

std::vector<ItemRow> ItemRows(const Evaluation& e, Units units, const RecordSummary* stated) {
  const UnitTexts u{units};
  const EvaluationItems& items = e.items;
  const std::string stages = StagesText(e, u);
  const bool both = e.before && e.after;
  std::vector<ItemRow> rows;
  // Items a and b share the text of all stages, as both are judged over every stage.
  rows.push_back({"a 时效曲线先升后平", stages, items.a, {}});
  rows.push_back({"b 时效曲线先升后降再平", stages, items.b, {}});
  // Rows c and d start with the reasons the sweeps are missing, which the measured values replace
  // where both sweeps exist.
  ItemRow peaks{"c 峰值升高", SweepsMissing(e, u), items.c, {}};
  ItemRow speeds{"d 谐振转速降低", SweepsMissing(e, u), items.d, {}};
  if (both) {
    peaks.measured = u.Acceleration(e.before->peak_g) + " → " + u.Acceleration(e.after->peak_g);
    speeds.measured =
        u.Speed(e.before->resonance_rpm) + " → " + u.Speed(e.after->resonance_rpm) + " " + u.Rpm();
    // The record's own values are compared only where both sweeps were measured and a summary was
    // given.
    if (stated != nullptr) {
      peaks.note = StatedBeside(stated->before.g, e.before->peak_g, stated->after.g,
                                e.after->peak_g, [&](double g) { return u.Acceleration(g); });
      speeds.note =
          StatedBeside(stated->before.rpm, e.before->resonance_rpm, stated->after.rpm,
                       e.after->resonance_rpm, [&](double rpm) { return SpeedText(rpm, units); });
    }
  }
  rows.push_back(std::move(peaks));
  rows.push_back(std::move(speeds));
  // BandsText runs only when item e has a value; otherwise every missing sweep or band is named.
  rows.push_back({"e 半功率带宽变窄", items.e ? BandsText(e, u) : BandsMissing(e, u), items.e, {}});
  // The peak counts are shown only where both sweeps exist; the cast is needed because CountText
  // takes a size.
  rows.push_back({"f 谐振峰分裂",
                  both ? CountText(static_cast<std::size_t>(e.before->peaks)) + " → " +
                             CountText(static_cast<std::size_t>(e.after->peaks)) + " 个峰"
                       : SweepsMissing(e, u),
                  items.f,
                  {}});
  return rows;
}

std::string ResultMark(std::optional<bool> result) {
  if (!result) return "无法测定";
  return *result ? "✓" : "✗";
}

std::string ItemLine(const ItemRow& row) {
  const std::string note = row.note.empty() ? "" : "（" + row.note + "）";
  // For an unmeasured row the measured text holds the reason, so it is shown in parentheses.
  if (!row.result) return row.name + "：无法测定（" + row.measured + "）" + note;
  return row.name + "：" + row.measured + " " + ResultMark(row.result) + note;
}

std::string ConclusionStatement(const Evaluation& e) {
  const EvaluationItems& items = e.items;
  const std::pair<const char*, std::optional<bool>> lettered[] = {{"a", items.a}, {"b", items.b},
                                                                  {"c", items.c}, {"d", items.d},
                                                                  {"e", items.e}, {"f", items.f}};
  std::string held;
  bool judged = false;
  for (const auto& [letter, result] : lettered) {
    // An item counts as judged when it has a value, whether true or false; `held` collects the
    // letters of the true ones in order.
    judged = judged || result.has_value();
    if (result.value_or(false)) held += (held.empty() ? "" : "、") + std::string(letter);
  }
  // With no item judged there is no conclusion; with items judged but none holding the effect is
  // reported as not observed.
  if (!judged) return "无法评定（a～f 各项均无法测定，不能判断是否达到时效效果）";
  if (held.empty()) return "未观察到 JB/T 5926-2005 5.1 所列的时效效果特征";
  return "达到振动时效工艺效果（JB/T 5926-2005 5.1：" + held + " 成立）";
}

std::string ConclusionText(const Evaluation& e) { return "结论：" + ConclusionStatement(e); }

std::vector<Unmeasured> UnmeasuredValues(const Evaluation& e) {
  std::vector<Unmeasured> values;
  const auto add = [&](std::string what, const std::optional<std::string>& why) {
    if (why) values.push_back({std::move(what), *why});
  };
  add("before", BeforeMissing(e));
  // The reasons in UnmeasuredValues are always written in the instrument's units.
  const UnitTexts u{Units::Instrument};
  add("after", AfterMissing(e, u));
  add("before.bandwidth_rpm", BandMissing(e.before, e.before_points, kBeforeSweep, u));
  add("after.bandwidth_rpm", BandMissing(e.after, e.after_points, kAfterSweep, u));
  for (std::size_t k = 0; k < e.stages.size(); ++k) {
    // The key counts stages from 0, while StageName counts them from 1.
    const std::string key = "stages[" + CountText(k) + "]";
    const std::optional<StageFigures>& figures = e.stages[k].figures;
    if (!figures) {
      values.push_back({key, StageMissing(k, e.stages[k].points)});
    } else if (!figures->shape) {
      values.push_back(
          {key + ".shape", StageName(k) + "时效曲线平滑后有" + kNoShape + "的点，没有形态"});
    }
  }
  // ItemRows pushes six rows in the order a to f, so `letters[i]` names row i.
  const char* const letters[] = {"a", "b", "c", "d", "e", "f"};
  const std::vector<ItemRow> rows = ItemRows(e);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // An unmeasured row's measured text is its reason, which becomes the value's explanation.
    if (!rows[i].result) values.push_back({std::string("items.") + letters[i], rows[i].measured});
  }
  return values;
}

std::vector<std::string> EvaluationRules() {
  return {
      "评定依据：JB/T 5926-2005《振动时效效果 评定方法》5.1 参数曲线观测法。"
      "下列 a～f 任一项成立即判为达到振动时效工艺效果。",
      kResolutionRule,
      "所用曲线：时效前扫频曲线和时效后扫频曲线（转速 rpm，加速度 G），各阶时效曲线（时间 s，"
      "加速度 G），均取图中所画的点。",
      "谐振点：扫频曲线至少3个点时，取加速度最大的点（并列时取前一个）。时效后的谐振点只在时效前"
      "谐振转速±15%以内的点中寻找（同一振型）；复扫不足3个点、该范围内没有点或时效前谐振点无法测定"
      "时，时效后谐振点无法测定。",
      "半功率带宽：半功率水平为峰值÷√2（约为峰值的70.7%）。从谐振点向左，找到第一个低于该水平的点，"
      "与其右邻点线性插值得左交点；向右同样得右交点；带宽 = 右交点 − 左交点。任一侧没有降到该水平"
      "以下时，带宽无法测定。",
      "峰的个数：整条扫频曲线上不低于最大加速度一半的局部极大点（相邻点都不比它高；相等的连续点算"
      "一个），按转速排列；相邻两峰之间的曲线始终不低于两峰中较低者的90%时，两峰合并为一个（保留"
      "较高者），从左起反复合并，直到不能再合并。",
      "时效曲线形态（至少5个点；T 为首末两点的时间跨度）：每点的平滑值取其前后2.5%T "
      "以内各点的平均；"
      "起始值为前10%T 以内各点的平均，末段值为最后20%T 以内各点的平均，最高值为平滑值的最大值；"
      "最后20%T 以内各点的平滑值都在末段值的±5%以内为趋平。趋平且末段值 ≥ 起始值×1.05、最高值 ≤ "
      "末段值×1.05 为先升后平；趋平且最高值 > 末段值×1.05、最高值 > 起始值×1.05 为先升后降再平；"
      "其余趋平的为平稳；不趋平的为未趋平稳。平滑值有不大于0的点时，该阶时效曲线没有形态（"
      "加速度不大于0），不参与 a、b 的评定。",
      "a：某一阶时效曲线先升后平。\nb：某一阶时效曲线先升后降再平。\nc：时效后峰值加速度高于"
      "时效前。\nd：时效后谐振转速低于时效前。\ne：时效前后的半功率带宽都能测定，且时效后更窄。\n"
      "f：时效后峰的个数多于时效前（谐振峰分裂）。",
      "所需数据无法测定的项目记为“无法测定”，不算成立，也不算不成立；六项都无法测定时无法评定。",
  };
}

}  // namespace qta
