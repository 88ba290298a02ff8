// The comparison chart of the evaluation and the section it adds to the report.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "evaluation/comparison_chart.h"
#include "evaluation/evaluation.h"
#include "evaluation/evaluation_text.h"
#include "record/open_command.h"
#include "report/report_content.h"
#include "tests/support/fake_shell.h"
#include "tests/support/record_file.h"
#include "tests/support/recording_document.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

class EvaluationReport : public ::testing::Test {
 protected:
  void Load(const std::string& record) { ASSERT_TRUE(OpenRecordFile(v, record).Loaded()); }
  std::vector<std::string> Report() {
    test::RecordingDocument document;
    WriteReport(v, document);
    return document.operations;
  }

  test::FakeShell shell;
  Viewer v{shell};
};

TEST_F(EvaluationReport, SectionFollowsTheSummaryOnlyWhenAskedFor) {
  Load(test::DataPath("evaluation_effect.QTA"));
  const std::vector<std::string> plain = Report();
  v.Report_Evaluation = true;
  const std::vector<std::string> with = Report();

  // The report as it always was, then the section before the document is shown.
  ASSERT_GT(with.size(), plain.size());
  EXPECT_TRUE(std::equal(plain.begin(), plain.end() - 1, with.begin()));
  EXPECT_EQ(with.back(), "show");
  // The summary's last paragraph: after the title, the completion time, the pictures of the two
  // sweeps and of each stage, and the heading.
  const int last = 5 + (v.Stage_Count - 1) + CompletionLineIndex(v.Stage_Count);
  const std::string n = std::to_string(last + 1);
  const std::string m = std::to_string(last + 2);
  const std::vector<std::string> section(with.begin() + static_cast<long>(plain.size()) - 1,
                                         with.end() - 1);
  const std::vector<std::string> head = {
      "add",
      "size " + n + " 14",
      "text " + n + " 时效效果评定",
      "keep " + n,
      "add",
      "text " + m + "     ",
      "paste picture of Chart_Evaluation [r/Minute（时效前后扫频曲线对比）] Series_BeforeBand:6 "
      "Series_AfterBand:6 Series_Before:121 Series_After:121 Series_Resonance:2",
      "keep " + m,
  };
  ASSERT_EQ(section.size(), head.size() + 9 * 4 + 4 + 3);
  EXPECT_EQ(std::vector<std::string>(section.begin(), section.begin() + 8), head);
  // The items, the rule, the resolution and what the items are judged on, each kept with the next
  // down to the conclusion.
  const auto paragraph = [&](int k) {  // the operations of the section's k-th line from 0
    return std::vector<std::string>(section.begin() + 8 + 4 * k, section.begin() + 12 + 4 * k);
  };
  const std::string a = std::to_string(last + 3);
  EXPECT_EQ(paragraph(0),
            (std::vector<std::string>{"add",
                                      "text " + a +
                                          " a 时效曲线先升后平：第1阶 先升后平（始 3.19 G，末 3.60 "
                                          "G，最高 3.61 G）；第2阶 先升后降再平（始 3.54 G，末 "
                                          "3.50 G，最高 3.86 G） ✓",
                                      "align " + a + " left", "keep " + a}));
  const std::string rule = std::to_string(last + 9);
  EXPECT_EQ(paragraph(6)[1], "text " + rule + " " + kDecisionRule);
  EXPECT_EQ(paragraph(6)[3], "keep " + rule);
  EXPECT_NE(paragraph(6)[1].find("任一项成立即判为达到"), std::string::npos);
  EXPECT_EQ(paragraph(7)[1], "text " + std::to_string(last + 10) + " " + kResolutionRule);
  EXPECT_EQ(paragraph(8)[1], "text " + std::to_string(last + 11) + " " + kPlottedPointsRule);
  // The conclusion, labelled and in bold, then the caution.
  const std::string conclusion = std::to_string(last + 12);
  EXPECT_EQ(paragraph(9),
            (std::vector<std::string>{
                "add",
                "text " + conclusion +
                    " 结论：达到振动时效工艺效果（JB/T 5926-2005 5.1：a、b、c、d、e 成立）",
                "align " + conclusion + " left", "bold " + conclusion}));
  const std::string caution = std::to_string(last + 13);
  EXPECT_EQ(std::vector<std::string>(section.end() - 3, section.end()),
            (std::vector<std::string>{"add", "text " + caution + " " + kEvaluationCaution,
                                      "align " + caution + " left"}));
}

TEST_F(EvaluationReport, ComparisonChartMarksWhatWasMeasured) {
  Load(test::ExamplePath());
  const Evaluation e = EvaluateRecord(v);
  const ComparisonChart comparison(v, e);
  const Chart& chart = comparison.chart;
  EXPECT_EQ(chart.bottom.Minimum(), 2000);
  EXPECT_EQ(chart.bottom.Maximum(), 8000);
  EXPECT_EQ(chart.left.Maximum(), 8);  // 4.1 G x 1.6 in steps of 2
  EXPECT_EQ(comparison.before.Count(), 3);
  EXPECT_EQ(comparison.after.Count(), 3);
  // Both resonances at 2200, in their curves' colours; no band could be measured.
  ASSERT_EQ(comparison.resonances.Count(), 2);
  EXPECT_EQ(comparison.resonances.PointColor(0), clBlue);
  EXPECT_DOUBLE_EQ(comparison.resonances.Y(1), 3.8);
  EXPECT_EQ(comparison.before_band.Count() + comparison.after_band.Count(), 0);
  std::vector<std::string> legend;
  for (const LegendEntry& entry : chart.legend) legend.push_back(entry.text);
  EXPECT_EQ(legend, (std::vector<std::string>{"时效前扫频", "时效后扫频", "谐振点"}));
}

TEST(AccelerationAxis, RoomForTheLegendInRoundSteps) {
  struct Row {
    double highest;
    double top;
    double step;
  };
  for (const Row& row : {Row{4.1, 8, 2}, Row{25, 40, 10}, Row{1, 2, 0.5}, Row{0.3, 0.5, 0.1},
                         Row{0, 1, 0.2}, Row{-3, 1, 0.2}}) {
    const Axis axis = AccelerationAxis(row.highest);
    EXPECT_EQ(axis.Minimum(), 0) << row.highest;
    EXPECT_NEAR(axis.Maximum(), row.top, 1e-12) << row.highest;
    EXPECT_NEAR(axis.Increment(), row.step, 1e-12) << row.highest;
  }
}

}  // namespace
}  // namespace qta
