#include "evaluation/comparison_chart.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "viewer/viewer.h"

namespace qta {
namespace {

constexpr Color kBeforeColor = clBlue;
constexpr Color kAfterColor = clRed;
constexpr double kHeadroom = 1.6;  // the legend stands above the curves
constexpr int kMaxSteps = 6;
constexpr double kBandTick = 0.03;  // of the acceleration axis, to either side of a band's level

// A diamond outlined in black and filled with its point's colour.
constexpr SeriesLook kResonanceDiamond{
    .symbol = SymbolShape::Diamond, .half_width = 5, .half_height = 5, .symbol_outline = clBlack};
constexpr SeriesLook kDashed{.dashed = true};

// The points straight into room made for them: a sweep of millions of points is copied once.
void CopyCurve(const Series& from, Series& to) {
  to.Reserve(from.Xs().size());
  to.AddAll(clNone, [&from](auto add) {
    for (int i = 0; i < from.Count(); ++i) add(from.X(i), from.Y(i));
  });
}

double Highest(const Series& series) {
  const std::vector<double>& ys = series.Ys();
  return ys.empty() ? 0 : *std::max_element(ys.begin(), ys.end());
}

// The resonance point and, where it was measured, the half-power band of one sweep: a line at
// its level from crossing to crossing with a tick of `tick` G up and down at each end.
void MarkSweep(const std::optional<SweepMeasure>& measure, Color color, double tick,
               Series& resonances, Series& band) {
  if (!measure) return;
  resonances.Add(measure->resonance_rpm, measure->peak_g, {}, color);
  if (!measure->bandwidth_rpm) return;
  const double level = measure->band.level_g;
  const double left = *measure->band.left_rpm;
  const double right = *measure->band.right_rpm;
  // Points of equal speed stay in the order they were added.
  const std::pair<double, double> bracket[] = {{left, level - tick},  {left, level + tick},
                                               {left, level},         {right, level},
                                               {right, level + tick}, {right, level - tick}};
  for (const auto& [x, y] : bracket) band.Add(x, y);
}

}  // namespace

Axis AccelerationAxis(double highest) {
  const double top = highest * kHeadroom;
  if (!(top > 0) || !std::isfinite(top)) return Axis(0, 1, 0.2, "##.##", "加速度 G");
  const double least_step = top / kMaxSteps;
  double step = std::pow(10.0, std::floor(std::log10(least_step)));
  for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
    if (step * factor >= least_step) {
      step *= factor;
      break;
    }
  }
  return Axis(0, std::ceil(top / step) * step, step, "##.##", "加速度 G");
}

ComparisonChart::ComparisonChart(const Viewer& v, const Evaluation& evaluation)
    : before_band("Series_BeforeBand", SeriesKind::Line, kBeforeColor, kDashed),
      after_band("Series_AfterBand", SeriesKind::Line, kAfterColor, kDashed),
      before("Series_Before", SeriesKind::Line, kBeforeColor),
      after("Series_After", SeriesKind::Line, kAfterColor),
      resonances("Series_Resonance", SeriesKind::ResonanceMarker, clWhite, kResonanceDiamond),
      chart("Chart_Evaluation",
            Axis(v.Chart_Scan.bottom.Minimum(), v.Chart_Scan.bottom.Maximum(),
                 v.Chart_Scan.bottom.Increment(), "####", "r/Minute（时效前后扫频曲线对比）"),
            AccelerationAxis(std::max(Highest(v.Series1), Highest(v.Series3)))) {
  CopyCurve(v.Series1, before);
  CopyCurve(v.Series3, after);
  const double tick = kBandTick * chart.left.Maximum();
  MarkSweep(evaluation.before, kBeforeColor, tick, resonances, before_band);
  MarkSweep(evaluation.after, kAfterColor, tick, resonances, after_band);
  chart.series = {&before_band, &after_band, &before, &after, &resonances};

  chart.legend = {{&before, "时效前扫频"}, {&after, "时效后扫频"}};
  if (before_band.Count() > 0) chart.legend.push_back({&before_band, "时效前半功率带宽"});
  if (after_band.Count() > 0) chart.legend.push_back({&after_band, "时效后半功率带宽"});
  if (resonances.Count() > 0) chart.legend.push_back({&resonances, "谐振点"});
  chart.width = v.Chart_Scan.width;
  chart.height = v.Chart_Scan.height;
}

}  // namespace qta
