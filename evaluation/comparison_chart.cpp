#include "evaluation/comparison_chart.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "viewer/viewer.h"

namespace qta {
namespace {

constexpr Color kBeforeColor = clBlue;
constexpr Color kAfterColor = clRed;
constexpr double kHeadroom = 1.6;  // the legend stands above the curves
constexpr int kMaxSteps = 6;

SeriesLook DashedLook() {
  SeriesLook look;
  look.dashed = true;
  return look;
}

// A diamond outlined in black and filled with its point's colour.
SeriesLook ResonanceDiamond() {
  SeriesLook look;
  look.symbol = SymbolShape::Diamond;
  look.half_width = 5;
  look.half_height = 5;
  look.symbol_outline = clBlack;
  return look;
}

void CopyCurve(const Series& from, Series& to) {
  std::vector<Series::NewPoint> points;
  points.reserve(from.Xs().size());
  for (int i = 0; i < from.Count(); ++i) points.push_back({from.X(i), from.Y(i)});
  to.AddAll(points, clNone);
}

double Highest(const Series& series) {
  const std::vector<double>& ys = series.Ys();
  return ys.empty() ? 0 : *std::max_element(ys.begin(), ys.end());
}

// The resonance point and, where it was measured, the half-power band of one sweep.
void MarkSweep(const std::optional<SweepMeasure>& measure, Color color, Series& resonances,
               Series& band) {
  if (!measure) return;
  resonances.Add(measure->resonance_rpm, measure->peak_g, {}, color);
  if (!measure->bandwidth_rpm) return;
  band.Add(*measure->band.left_rpm, measure->band.level_g);
  band.Add(*measure->band.right_rpm, measure->band.level_g);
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
    : before_band("Series_BeforeBand", SeriesKind::Line, kBeforeColor, DashedLook()),
      after_band("Series_AfterBand", SeriesKind::Line, kAfterColor, DashedLook()),
      before("Series_Before", SeriesKind::Line, kBeforeColor),
      after("Series_After", SeriesKind::Line, kAfterColor),
      resonances("Series_Resonance", SeriesKind::ResonanceMarker, clWhite, ResonanceDiamond()),
      chart("Chart_Evaluation",
            Axis(v.Chart_Scan.bottom.Minimum(), v.Chart_Scan.bottom.Maximum(),
                 v.Chart_Scan.bottom.Increment(), "####", "r/Minute（时效前后扫频曲线对比）"),
            AccelerationAxis(std::max(Highest(v.Series1), Highest(v.Series3)))) {
  CopyCurve(v.Series1, before);
  CopyCurve(v.Series3, after);
  MarkSweep(evaluation.before, kBeforeColor, resonances, before_band);
  MarkSweep(evaluation.after, kAfterColor, resonances, after_band);
  chart.series = {&before_band, &after_band, &before, &after, &resonances};

  chart.legend = {{&before, "时效前扫频"}, {&after, "时效后扫频"}};
  if (before_band.Count() > 0) chart.legend.push_back({&before_band, "时效前半功率带宽"});
  if (after_band.Count() > 0) chart.legend.push_back({&after_band, "时效后半功率带宽"});
  if (resonances.Count() > 0) chart.legend.push_back({&resonances, "谐振点"});
  chart.width = v.Chart_Scan.width;
  chart.height = v.Chart_Scan.height;
}

}  // namespace qta
