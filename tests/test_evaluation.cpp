// The aging-effect evaluation: each rule on small curves, the items and their texts, and every
// measure against a slow reference computation on random curves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "evaluation/evaluation.h"
#include "evaluation/evaluation_text.h"
#include "evaluation/resolution.h"
#include "record/open_command.h"
#include "tests/support/fake_shell.h"
#include "tests/support/record_file.h"
#include "viewer/record_summary.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

// A curve owning its points; x counts up from `first` in `step`s unless given.
struct Points {
  std::vector<double> x;
  std::vector<double> y;

  Points(std::vector<double> ys, double first = 1000, double step = 100) : y(std::move(ys)) {
    for (std::size_t i = 0; i < y.size(); ++i) x.push_back(first + step * static_cast<double>(i));
  }
  Points(std::vector<double> xs, std::vector<double> ys) : x(std::move(xs)), y(std::move(ys)) {}
  Curve View() const { return {x, y}; }
};

// ---- half-power band ----

struct BandCase {
  const char* what;
  std::vector<double> y;  // x = 1000, 1100, ...
  std::optional<double> left;
  std::optional<double> right;
};

TEST(HalfPowerBand, CrossingsByTheFirstPointBelowTheLevelOnEachSide) {
  const double level = 10 / std::sqrt(2.0);
  const double reach = 100 * (10 - level) / 5;  // from the peak to a crossing on a slope of 5/100
  const std::vector<BandCase> cases = {
      {"resonance", {0, 0, 5, 10, 5, 0, 0}, 1300 - reach, 1300 + reach},
      {"the walk stops at the first point below, not the lowest",
       {0, 8, 5, 10, 5, 9, 0},
       1300 - reach,
       1300 + reach},
      {"peak at the first point", {10, 5, 0}, std::nullopt, 1000 + reach},
      {"peak at the last point", {0, 5, 10}, 1200 - reach, std::nullopt},
      {"never below the level", {8, 10, 9}, std::nullopt, std::nullopt},
      {"the level itself is not below it", {level, 10, 5}, std::nullopt, 1100 + reach},
      {"all equal", {3, 3, 3}, std::nullopt, std::nullopt},
      {"peak of 0", {0, 0, 0}, std::nullopt, std::nullopt},
  };
  for (const BandCase& c : cases) {
    const Points sweep(c.y);
    const std::size_t peak = std::max_element(c.y.begin(), c.y.end()) - c.y.begin();
    const HalfPowerBand band = HalfPowerBandOf(sweep.View(), peak);
    ASSERT_EQ(band.left_rpm.has_value(), c.left.has_value()) << c.what;
    ASSERT_EQ(band.right_rpm.has_value(), c.right.has_value()) << c.what;
    if (c.left) {
      EXPECT_NEAR(*band.left_rpm, *c.left, 1e-9) << c.what;
    }
    if (c.right) {
      EXPECT_NEAR(*band.right_rpm, *c.right, 1e-9) << c.what;
    }
    EXPECT_EQ(band.Width().has_value(), c.left && c.right) << c.what;
  }
  const HalfPowerBand band = HalfPowerBandOf(Points({0, 0, 5, 10, 5, 0, 0}).View(), 3);
  EXPECT_NEAR(*band.Width(), 2 * reach, 1e-9);
  EXPECT_DOUBLE_EQ(band.level_g, level);
}

// ---- peaks ----

TEST(PeakCount, LocalMaximaAboveHalfMergedAcrossShallowValleys) {
  const std::vector<std::pair<std::vector<double>, int>> cases = {
      {{1, 5, 10, 5, 1}, 1},
      {{1, 5, 10, 3, 9, 4, 1}, 2},        // split peak
      {{1, 10, 9.5, 9.8, 1}, 1},          // valley above 90 % of the lower
      {{1, 10, 9, 10, 1}, 1},             // valley at exactly 90 %
      {{1, 10, 8.99, 10, 1}, 2},          // just below
      {{1, 5, 5, 5, 1}, 1},               // a run of equal points is one maximum
      {{1, 10, 1, 5, 1}, 2},              // a maximum of exactly half counts
      {{1, 10, 1, 4.99, 1}, 1},           // below half it does not
      {{10, 1, 8}, 2},                    // end points have one neighbour
      {{3, 3, 3}, 1},                     // all equal
      {{1, 10, 8.5, 9, 8.9, 9.4, 1}, 1},  // merged from the left, then again
      {{10, 2, 6, 5.5, 9, 1}, 2},         // a merged peak keeps the valley before it
      {{}, 0},
  };
  for (const auto& [ys, peaks] : cases) {
    EXPECT_EQ(PeakCount(Points(ys).View()), peaks) << ::testing::PrintToString(ys);
  }
}

// ---- resonance before and after ----

TEST(Resonance, FirstGreatestPointAndTheRescanWithin15Percent) {
  // Before: the greatest of equal points is the first; after: the higher points at 1690, 2301 and
  // 3000 lie outside 2000 +- 300, so the re-scan's resonance is its greatest point within
  // 1700 ... 2300, both ends included.
  const Points before({1700, 1900, 2000, 2100, 2200}, {1, 2, 5, 5, 1});
  const Points after({1690, 1700, 2300, 2301, 3000}, {12, 2, 4, 8, 20});
  const IndexRange near = PointsWithin(after.View(), ResonanceWindowOf(2000));
  EXPECT_EQ(near.from, 1u);
  EXPECT_EQ(near.to, 3u);
  const Evaluation e = Evaluate(before.View(), after.View(), {});
  ASSERT_TRUE(e.before && e.after);
  EXPECT_EQ(e.before->resonance_rpm, 2000);
  EXPECT_EQ(e.after->resonance_rpm, 2300);
  EXPECT_EQ(e.after->peak_g, 4);
  // The peaks of the re-scan are counted over the whole curve: 12 and 20.
  EXPECT_EQ(e.after->peaks, 2);
  EXPECT_EQ(e.items.f, true);
  EXPECT_FALSE(e.items.c.value());
  EXPECT_FALSE(e.items.d.value());
}

TEST(Resonance, AfterIsMissingWithoutPointsNearOrWithoutABeforeResonance) {
  const Points three({1, 5, 1});
  const Points far({1, 5, 1}, 5000, 100);
  const Points two({1, 5});
  EXPECT_FALSE(Evaluate(three.View(), far.View(), {}).after);
  EXPECT_FALSE(Evaluate(two.View(), three.View(), {}).after);
  EXPECT_FALSE(Evaluate(two.View(), three.View(), {}).before);
  EXPECT_FALSE(Evaluate(three.View(), two.View(), {}).after);
}

// ---- aging curve shapes ----

struct ShapeCase {
  const char* what;
  std::vector<double> y;  // at t = 0, 10, ..., so each point smooths to itself
  std::optional<StageShape> shape;
  bool measured = true;  // figures at all
};

TEST(StageShapes, ShapesAndTheirFivePercentEdges) {
  using enum StageShape;
  // Start: the mean of t <= 10; end: the mean of t >= 80 (of T = 100).
  const std::vector<ShapeCase> cases = {
      {"rise, flat", {10, 10, 15, 20, 20, 20, 20, 20, 20, 20, 20}, RiseFlat},
      {"rise, fall, flat", {10, 10, 20, 30, 25, 20, 20, 20, 20, 20, 20}, RiseFallFlat},
      {"flat", {20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20}, Flat},
      {"still rising", {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, Unsettled},
      {"end exactly 1.05 x start", {20, 20, 20, 20, 20, 20, 20, 20, 21, 21, 21}, RiseFlat},
      {"end below 1.05 x start", {20, 20, 20, 20, 20, 20, 20, 20, 20.99, 20.99, 20.99}, Flat},
      {"max exactly 1.05 x end", {10, 10, 21, 20, 20, 20, 20, 20, 20, 20, 20}, RiseFlat},
      {"max above 1.05 x end", {10, 10, 21.01, 20, 20, 20, 20, 20, 20, 20, 20}, RiseFallFlat},
      {"fall without a rise", {30, 30, 25, 20, 20, 20, 20, 20, 20, 20, 20}, Flat},
      {"last points exactly 5 % off the end", {20, 20, 20, 20, 20, 20, 20, 20, 19, 20, 21}, Flat},
      {"just more than 5 % off", {20, 20, 20, 20, 20, 20, 20, 20, 18.99, 20, 21.01}, Unsettled},
      {"five points", {10, 15, 20, 20, 20}, RiseFlat},
      {"four points", {10, 15, 20, 20}, std::nullopt, false},
      {"no points", {}, std::nullopt, false},
      // A curve not above 0 G everywhere has no shape: a stage that never vibrated is not
      // "rise-flat" (0 >= 1.05 x 0), nor one all at -20 G "rise-fall-flat".
      {"all 0 G", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, std::nullopt},
      {"all -20 G", {-20, -20, -20, -20, -20, -20, -20, -20, -20, -20, -20}, std::nullopt},
      {"one point at 0 G", {10, 0, 15, 20, 20, 20, 20, 20, 20, 20, 20}, std::nullopt},
      {"just above 0 G", {0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01}, Flat},
  };
  for (const ShapeCase& c : cases) {
    const Points stage(c.y, 0, c.y.size() == 5 ? 25 : 10);
    const std::optional<StageFigures> f = MeasureStage(stage.View());
    ASSERT_EQ(f.has_value(), c.measured) << c.what;
    if (f) {
      EXPECT_EQ(f->shape, c.shape) << c.what;
    }
  }
}

TEST(StageShapes, FiguresOfTheSmoothedCurve) {
  // 201 points a second apart: each smoothed value is the mean of the 11 points within 5 s. A
  // single spike of 30 % in the last 20 % adds under 3 % to the smoothed curve: still flat.
  std::vector<double> ys(201, 20);
  for (int t = 0; t < 20; ++t) ys[t] = 10;
  ys[190] = 26;
  const Points stage(ys, 0, 1);
  const std::optional<StageFigures> f = MeasureStage(stage.View());
  ASSERT_TRUE(f);
  EXPECT_EQ(f->start_g, (20 * 10 + 20) / 21.0);  // t <= 20: 20 points of 10 and one of 20
  EXPECT_EQ(f->end_g, (40 * 20 + 26) / 41.0);
  EXPECT_EQ(f->max_g, (10 * 20 + 26) / 11.0);
  EXPECT_TRUE(f->flat);
  EXPECT_EQ(f->shape, StageShape::RiseFlat);
}

TEST(StageShapes, PointsAtOneTimeDivideByNothing) {
  const Points stage(std::vector<double>{5, 5, 5, 5, 5}, std::vector<double>{4, 6, 5, 5, 5});
  const std::optional<StageFigures> f = MeasureStage(stage.View());
  ASSERT_TRUE(f);
  EXPECT_EQ(f->start_g, 5);
  EXPECT_EQ(f->end_g, 5);
  EXPECT_EQ(f->max_g, 5);
  EXPECT_EQ(f->shape, StageShape::Flat);
}

// ---- items, conclusion and texts ----

// A resonance at 4000 with a half-power band of `width` (the peak flanked by points 50 apart
// falling linearly to 0), on a flat floor of 1 G.
Points Resonance(double peak_g, double width, double at = 4000) {
  const double level = peak_g / std::sqrt(2.0);
  // The flanks fall from the peak to 0 over `run`; the level is crossed width / 2 from the peak.
  const double run = width / 2 * peak_g / (peak_g - level);
  return Points({at - 1000, at - run, at, at + run, at + 1000}, {1, 0, peak_g, 0, 1});
}

TEST(EvaluationItems, ItemsConclusionAndTheValuesBehindThem) {
  const Points before = Resonance(4.1, 200);
  const Points after = Resonance(4.6, 150, 3950);
  const Points rise({10, 10, 15, 20, 20, 20, 20, 20, 20, 20, 20}, 0, 10);
  const Points short_stage({1, 2, 3}, 0, 10);
  const Evaluation e = Evaluate(before.View(), after.View(), {short_stage.View(), rise.View()});
  EXPECT_EQ(e.items.a, true);
  EXPECT_EQ(e.items.b, false);
  EXPECT_EQ(e.items.c, true);
  EXPECT_EQ(e.items.d, true);
  EXPECT_EQ(e.items.e, true);
  EXPECT_EQ(e.items.f, false);
  EXPECT_TRUE(e.achieved);
  EXPECT_EQ(ConclusionText(e), "结论：达到振动时效工艺效果（JB/T 5926-2005 5.1：a、c、d、e 成立）");

  std::vector<std::string> lines;
  for (const ItemRow& row : ItemRows(e)) lines.push_back(ItemLine(row));
  EXPECT_EQ(lines[2], "c 峰值升高：4.10 G → 4.60 G ✓");
  EXPECT_EQ(lines[3], "d 谐振转速降低：4000 → 3950 rpm ✓");
  EXPECT_EQ(lines[4], "e 半功率带宽变窄：200 → 150 rpm ✓");
  EXPECT_EQ(lines[5], "f 谐振峰分裂：1 → 1 个峰 ✗");
  EXPECT_EQ(lines[0],
            "a 时效曲线先升后平：第1阶时效曲线只有3个点，至少需要5个点；第2阶 先升后平（始 10.00 "
            "G，末 20.00 G，最高 20.00 G） ✓");
  ASSERT_EQ(UnmeasuredValues(e).size(), 1u);
  EXPECT_EQ(UnmeasuredValues(e)[0].what, "stages[0]");

  // The test report's statutory units: r/min, m/s² from the value at 0.01 g with g beside; the
  // resonances a record states beside the curves' peaks where they differ.
  RecordSummary stated;
  stated.before = {"4000", "4.1", 4000, 4.1};   // as the curve
  stated.after = {"3960", "4.62", 3960, 4.62};  // both differ
  lines.clear();
  for (const ItemRow& row : ItemRows(e, Units::Statutory, &stated)) lines.push_back(ItemLine(row));
  EXPECT_EQ(
      lines[2],
      "c 峰值升高：40.2 m/s²（4.10 g） → 45.1 m/s²（4.60 g） ✓（时效后：记录值 45.3 m/s²（4.62 "
      "g），曲线峰值 45.1 m/s²（4.60 g））");
  EXPECT_EQ(
      lines[3],
      "d 谐振转速降低：4000 → 3950 r/min ✓（时效后：记录值 3960 r/min，曲线峰值 3950 r/min）");
  EXPECT_EQ(lines[4], "e 半功率带宽变窄：200 → 150 r/min ✓");
  EXPECT_EQ(ConclusionStatement(e), "达到振动时效工艺效果（JB/T 5926-2005 5.1：a、c、d、e 成立）");
}

TEST(EvaluationItems, MetresPerSecondSquaredFollowTheValueAtTheResolutionOfG) {
  const struct {
    double g;
    const char* metric;
  } cases[] = {{4.1, "40.2"}, {0.3, "2.9"},   {4.104, "40.2"}, {4.096, "40.2"},
               {0, "0.0"},    {-0.3, "-2.9"}, {10.2, "100.0"}};
  for (const auto& c : cases) EXPECT_EQ(MetricAccelerationText(c.g), c.metric) << c.g;
  EXPECT_EQ(AccelerationText(4.1, Units::Statutory), "40.2 m/s²（4.10 g）");
  EXPECT_EQ(AccelerationText(4.1, Units::Instrument), "4.10 G");
  EXPECT_EQ(SpeedText(2200, Units::Statutory), "2200 r/min");
}

TEST(EvaluationItems, NothingMeasurableClaimsNothing) {
  const Points three({1, 5, 1});
  const Points peak_at_end({1, 2, 3});
  const Points all_equal({3, 3, 3, 3, 3});
  const Points two({1, 5});
  const Points far({1, 5, 1}, 5000);
  const Points none(std::vector<double>{});

  struct Case {
    const char* what;
    const Points& before;
    const Points& after;
    std::vector<Curve> stages;
    std::vector<std::string> unmeasured;
    bool judged = true;  // some item could be measured
  };
  const Points blank(std::vector<double>(11, 0), 0, 10);
  const std::vector<Case> cases = {
      {"a record that did not load",
       none,
       none,
       {},
       {"before", "after", "items.a", "items.b", "items.c", "items.d", "items.e", "items.f"},
       false},
      {"short sweeps, a stage without points",
       two,
       two,
       {none.View()},
       {"before", "after", "stages[0]", "items.a", "items.b", "items.c", "items.d", "items.e",
        "items.f"},
       false},
      {"no re-scan point near the resonance, a stage that never vibrated",
       three,
       far,
       {blank.View()},
       {"after", "stages[0].shape", "items.a", "items.b", "items.c", "items.d", "items.e",
        "items.f"},
       false},
      {"all-equal accelerations",
       all_equal,
       all_equal,
       {all_equal.View(), all_equal.View()},
       {"before.bandwidth_rpm", "after.bandwidth_rpm", "items.e"}},
      {"peaks at the ends",
       peak_at_end,
       peak_at_end,
       {},
       {"before.bandwidth_rpm", "after.bandwidth_rpm", "items.a", "items.b", "items.e"}},
  };
  for (const Case& c : cases) {
    const Evaluation e = Evaluate(c.before.View(), c.after.View(), c.stages);
    std::vector<std::string> what;
    for (const Unmeasured& value : UnmeasuredValues(e)) {
      what.push_back(value.what);
      EXPECT_FALSE(value.why.empty()) << c.what;
    }
    EXPECT_EQ(what, c.unmeasured) << c.what;
    EXPECT_FALSE(e.achieved) << c.what;
    // Where nothing could be judged the conclusion says so, not that no effect was seen.
    EXPECT_EQ(ConclusionText(e),
              c.judged ? "结论：未观察到 JB/T 5926-2005 5.1 所列的时效效果特征"
                       : "结论：无法评定（a～f 各项均无法测定，不能判断是否达到时效效果）")
        << c.what;
    for (const ItemRow& row : ItemRows(e)) {
      if (!row.result) {
        EXPECT_EQ(ItemLine(row), row.name + "：无法测定（" + row.measured + "）");
      }
    }
  }
}

TEST(EvaluationItems, ReasonsNameTheCurveAndWhatIsMissing) {
  const Points two({1, 5});
  const Points peak_first({9, 2, 1});
  const Points far({1, 5, 1}, 5000);
  const auto why = [](const Evaluation& e, const std::string& what) {
    for (const Unmeasured& value : UnmeasuredValues(e)) {
      if (value.what == what) return value.why;
    }
    return std::string("(measured)");
  };
  EXPECT_EQ(why(Evaluate(two.View(), two.View(), {}), "before"),
            "时效前扫频曲线只有2个点，至少需要3个点");
  EXPECT_EQ(why(Evaluate(Points(std::vector<double>{}).View(), two.View(), {}), "after"),
            "时效后扫频曲线只有2个点，至少需要3个点");
  EXPECT_EQ(why(Evaluate(Points({1, 5, 1}).View(), far.View(), {}), "after"),
            "时效后扫频曲线在时效前谐振转速 1100 rpm 的±15%（935～1265 rpm）内没有数据点");
  EXPECT_EQ(why(Evaluate(peak_first.View(), peak_first.View(), {}), "before.bandwidth_rpm"),
            "时效前扫频曲线在谐振峰（1000 rpm）左侧没有降到半功率水平 6.36 G 以下（谐振峰是"
            "曲线的第一个点）");
  EXPECT_EQ(why(Evaluate(Points({0, 0, 0}).View(), peak_first.View(), {}), "before.bandwidth_rpm"),
            "时效前扫频曲线的峰值加速度不大于0，没有半功率带宽");
  EXPECT_EQ(why(Evaluate(two.View(), two.View(), {}), "items.a"), "记录中没有时效阶段");
  const Points below(std::vector<double>(11, -20), 0, 10);
  const Evaluation shapeless = Evaluate(two.View(), two.View(), {below.View()});
  EXPECT_EQ(why(shapeless, "stages[0].shape"), "第1阶时效曲线平滑后有加速度不大于0的点，没有形态");
  EXPECT_EQ(why(shapeless, "items.a"),
            "第1阶 无形态（加速度不大于0；始 -20.00 G，末 -20.00 G，最高 -20.00 G）");
}

// Values are shown at a fixed resolution (0.01 G; 1 rpm, bands under 10 rpm 0.1 rpm) and compared
// at it: an item never holds while its two sides print alike.
TEST(EvaluationItems, ComparedAtTheResolutionTheyAreShownAt) {
  struct Case {
    const char* what;
    Points before;
    Points after;
    std::size_t item;  // the row of ItemRows
    std::string line;
  };
  const std::vector<Case> cases = {
      {"peaks alike in hundredths", Resonance(4.101, 200), Resonance(4.104, 200), 2,
       "c 峰值升高：4.10 G → 4.10 G ✗"},
      {"peaks a hundredth apart", Resonance(4.104, 200), Resonance(4.106, 200), 2,
       "c 峰值升高：4.10 G → 4.11 G ✓"},
      {"speeds alike in whole rpm", Resonance(4, 200, 4000.4), Resonance(4, 200, 3999.6), 3,
       "d 谐振转速降低：4000 → 4000 rpm ✗"},
      {"speeds a rpm apart", Resonance(4, 200, 4000.4), Resonance(4, 200, 3999.4), 3,
       "d 谐振转速降低：4000 → 3999 rpm ✓"},
      {"bands alike in whole rpm", Resonance(4, 176.4), Resonance(4, 175.6), 4,
       "e 半功率带宽变窄：176 → 176 rpm ✗"},
      {"narrow bands in tenths", Resonance(4, 12.4), Resonance(4, 9.96), 4,
       "e 半功率带宽变窄：12.4 → 10.0 rpm ✓"},
      {"narrow bands alike in tenths", Resonance(4, 0.006), Resonance(4, 0.004), 4,
       "e 半功率带宽变窄：0.0 → 0.0 rpm ✗"},
  };
  for (const Case& c : cases) {
    const Evaluation e = Evaluate(c.before.View(), c.after.View(), {});
    EXPECT_EQ(ItemLine(ItemRows(e)[c.item]), c.line) << c.what;
  }
}

TEST(EvaluationItems, ExampleRecordAsCharted) {
  test::FakeShell shell;
  Viewer viewer(shell);
  ASSERT_TRUE(OpenRecordFile(viewer, test::ExamplePath()).Loaded());
  const Evaluation e = EvaluateRecord(viewer);
  ASSERT_TRUE(e.before && e.after);
  EXPECT_DOUBLE_EQ(e.before->peak_g, 4.1);
  EXPECT_DOUBLE_EQ(e.after->peak_g, 3.8);
  EXPECT_EQ(e.before->resonance_rpm, 2200);
  EXPECT_EQ(e.after->resonance_rpm, 2200);
  EXPECT_EQ(e.items.c, false);
  EXPECT_EQ(e.items.d, false);
  EXPECT_EQ(e.items.e, std::nullopt);
  EXPECT_EQ(e.items.a, std::nullopt);  // stages of 3 and 2 points
  ASSERT_EQ(e.stages.size(), 2u);
  EXPECT_EQ(e.stages[0].points, 3u);
  EXPECT_FALSE(e.achieved);
}

TEST(EvaluationItems, StagePointsInTheOrderTheChartKeeps) {
  test::FakeShell shell;
  Viewer viewer(shell);
  // One stage of 20 minutes whose times arrive out of order: charted by ascending time, it
  // rises and flattens.
  const std::vector<double> block = {20, 3000, 20, 2000, 0, 1000, 10, 1500, 40, 2000, 30, 2000};
  std::copy(block.begin(), block.end(), viewer.Work_Data.begin());
  viewer.Stage_Span[0] = 0;
  viewer.Stage_Span[1] = static_cast<std::int32_t>(block.size());
  viewer.Stage_Count = 2;
  const Evaluation e = EvaluateRecord(viewer);
  ASSERT_EQ(e.stages.size(), 1u);
  ASSERT_TRUE(e.stages[0].figures);
  EXPECT_EQ(e.stages[0].figures->start_g, 10);
  EXPECT_EQ(e.stages[0].figures->shape, StageShape::RiseFlat);
}

// ---- the reference computation ----

// The rules read literally, with no care for speed.
namespace reference {

std::optional<double> Crossing(const Points& p, std::size_t peak, int direction) {
  const double level = p.y[peak] / std::sqrt(2.0);
  if (!(p.y[peak] > 0)) return std::nullopt;
  for (long i = static_cast<long>(peak) + direction; i >= 0 && i < static_cast<long>(p.y.size());
       i += direction) {
    if (p.y[i] < level) {
      const std::size_t n =
          static_cast<std::size_t>(i - direction);  // the neighbour towards the peak
      return p.x[i] + (level - p.y[i]) * (p.x[n] - p.x[i]) / (p.y[n] - p.y[i]);
    }
  }
  return std::nullopt;
}

int Peaks(const std::vector<double>& y) {
  if (y.empty()) return 0;
  const double floor = 0.5 * *std::max_element(y.begin(), y.end());
  struct Maximum {
    std::size_t first, last;
    double value;
  };
  std::vector<Maximum> list;
  for (std::size_t i = 0; i < y.size();) {
    std::size_t j = i;
    while (j + 1 < y.size() && y[j + 1] == y[i]) ++j;
    const bool left_ok = i == 0 || y[i - 1] < y[i];
    const bool right_ok = j + 1 == y.size() || y[j + 1] < y[i];
    if (left_ok && right_ok && y[i] >= floor) list.push_back({i, j, y[i]});
    i = j + 1;
  }
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t k = 0; k + 1 < list.size(); ++k) {
      const double lower = std::min(list[k].value, list[k + 1].value);
      bool stays_above = true;
      for (std::size_t i = list[k].last + 1; i < list[k + 1].first; ++i) {
        stays_above = stays_above && y[i] >= 0.9 * lower;
      }
      if (!stays_above) continue;
      const std::size_t dropped = list[k].value >= list[k + 1].value ? k + 1 : k;
      list.erase(list.begin() + static_cast<long>(dropped));
      merged = true;
      break;
    }
  }
  return static_cast<int>(list.size());
}

std::optional<StageFigures> Stage(const Points& p) {
  const std::size_t n = p.x.size();
  if (n < 5) return std::nullopt;
  const double span = p.x.back() - p.x.front();
  const auto mean_where = [&](auto within) {
    double sum = 0;
    int count = 0;
    for (std::size_t j = 0; j < n; ++j) {
      if (within(j)) {
        sum += p.y[j];
        ++count;
      }
    }
    return sum / count;
  };
  std::vector<double> s(n);
  for (std::size_t i = 0; i < n; ++i) {
    s[i] = mean_where([&](std::size_t j) { return std::abs(p.x[j] - p.x[i]) <= 0.025 * span; });
  }
  StageFigures f;
  f.start_g = mean_where([&](std::size_t j) { return p.x[j] - p.x.front() <= 0.1 * span; });
  f.end_g = mean_where([&](std::size_t j) { return p.x.back() - p.x[j] <= 0.2 * span; });
  f.max_g = *std::max_element(s.begin(), s.end());
  f.flat = true;
  for (std::size_t i = 0; i < n; ++i) {
    if (p.x.back() - p.x[i] <= 0.2 * span) {
      f.flat = f.flat && std::abs(s[i] - f.end_g) <= 0.05 * std::abs(f.end_g);
    }
  }
  if (*std::min_element(s.begin(), s.end()) <= 0) return f;
  if (!f.flat) {
    f.shape = StageShape::Unsettled;
  } else if (f.end_g >= 1.05 * f.start_g && f.max_g <= 1.05 * f.end_g) {
    f.shape = StageShape::RiseFlat;
  } else if (f.max_g > 1.05 * f.end_g && f.max_g > 1.05 * f.start_g) {
    f.shape = StageShape::RiseFallFlat;
  } else {
    f.shape = StageShape::Flat;
  }
  return f;
}

}  // namespace reference

// Random curves of a few dozen points: accelerations often repeat (runs, ties, plateaus) or are
// drawn freely, x values ascend with some repeated.
Points RandomCurve(std::mt19937& random) {
  const int n = std::uniform_int_distribution<int>(0, 40)(random);
  const bool coarse = std::bernoulli_distribution(0.5)(random);
  std::vector<double> x, y;
  double at = std::uniform_real_distribution<double>(0, 5000)(random);
  for (int i = 0; i < n; ++i) {
    if (!std::bernoulli_distribution(0.1)(random))
      at += std::uniform_real_distribution<double>(1, 200)(random);
    x.push_back(at);
    y.push_back(coarse ? std::uniform_int_distribution<int>(0, 6)(random)
                       : std::uniform_real_distribution<double>(0, 10)(random));
  }
  return Points(std::move(x), std::move(y));
}

TEST(EvaluationReference, AgreesOnRandomCurves) {
  std::mt19937 random(20240516);
  for (int round = 0; round < 3000; ++round) {
    const Points sweep = RandomCurve(random);
    SCOPED_TRACE(::testing::PrintToString(sweep.y));
    EXPECT_EQ(PeakCount(sweep.View()), reference::Peaks(sweep.y));
    if (!sweep.y.empty()) {
      const std::size_t peak = std::max_element(sweep.y.begin(), sweep.y.end()) - sweep.y.begin();
      const HalfPowerBand band = HalfPowerBandOf(sweep.View(), peak);
      EXPECT_EQ(band.left_rpm, reference::Crossing(sweep, peak, -1));
      EXPECT_EQ(band.right_rpm, reference::Crossing(sweep, peak, +1));
    }
    const std::optional<StageFigures> f = MeasureStage(sweep.View());
    const std::optional<StageFigures> expected = reference::Stage(sweep);
    ASSERT_EQ(f.has_value(), expected.has_value());
    if (f) {
      EXPECT_EQ(f->start_g, expected->start_g);
      EXPECT_EQ(f->end_g, expected->end_g);
      EXPECT_EQ(f->max_g, expected->max_g);
      EXPECT_EQ(f->flat, expected->flat);
      EXPECT_EQ(f->shape, expected->shape);
    }
  }
}

}  // namespace
}  // namespace qta
