/*
 * Checks that WriteReport turns a loaded record into document operations in a fixed order: a
 * centred title and completion line, then one picture each for the sweep before, every stage and
 * the sweep after, then the summary paragraphs. The ReportSequence fixture builds the record with
 * Load, and RecordingDocument captures each operation as a string that the tests compare. Each
 * test also checks what the report leaves behind on the Viewer: the stage on view, the paging
 * texts and the zoom. The last test checks ComponentName on its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "chart/chart_view.h"
#include "display/paging.h"
#include "report/report_content.h"
#include "support/fake_shell.h"
#include "support/recording_document.h"
#include "support/stage_table.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

// One stage as the tests describe it: minutes and speed open the block, and pairs is how many
// points follow.
struct StageData {
  double minutes;
  double speed;
  int pairs;
};

// The stage's block: its time and speed, then `pairs` points of 1.5 G every second.
test::StageBlock BlockOf(const StageData& stage) {
  // Each pair appends a time of 2p and a value of 150, so a block of n pairs holds 2 + 2n values;
  // the stage pictures below count n points in Series20.
  test::StageBlock block{stage.minutes, stage.speed};
  for (int p = 0; p < stage.pairs; ++p) block.insert(block.end(), {2.0 * p, 150});
  return block;
}

// A loaded record as the report finds it: four points in each sweep, the stages in the stage
// table with their first display, and the summary in Memo.
class ReportSequence : public ::testing::Test {
 protected:
  // Both sweep series get four points at 2000, 2100, 2200 and 2300, which is where the Series1:4
  // and Series3:4 counts in kScanPicture and kCheckPicture come from. The stages are set before
  // ShowFirstStage puts one on view, and the summary goes into Memo last.
  void Load(const std::vector<StageData>& stages, std::vector<std::string> summary) {
    for (int i = 0; i < 4; ++i) {
      v.Series1.Add(2000 + 100 * i, 1);
      v.Series3.Add(2000 + 100 * i, 1);
    }
    std::vector<test::StageBlock> blocks;
    for (const StageData& stage : stages) blocks.push_back(BlockOf(stage));
    test::SetStageBlocks(v, blocks);
    ShowFirstStage(v);
    v.Memo.lines = std::move(summary);
  }

  // The operations that write texts and pictures, in order.
  std::vector<std::string> TextsAndPictures() const {
    // Drops "add", "font", "size", "align", "keep" and "show", so that the expected lists hold
    // only what each paragraph says and shows.
    std::vector<std::string> kept;
    for (const std::string& op : document.operations) {
      if (op.starts_with("text ") || op.starts_with("paste ")) kept.push_back(op);
    }
    return kept;
  }

  test::FakeShell shell;
  Viewer v{shell};
  test::RecordingDocument document;
};

// Nine lines, the layout for one stage: a heading, then the name, sweep, stage, the two resonance
// lines, the two comparison lines and the completion time.
const std::vector<std::string> kOneStageSummary = {
    "　　　　　　　　《时效小结》",       "构件名称：大齿轮",
    "扫频范围：2000 至 8000 rpm。",       "时效转速：3200 rpm，时效时间：15分钟。",
    "时效前谐振点：3480 rpm，1.25G。",    "时效后谐振点：3520 rpm，1.35G。",
    "经过时效：谐振点右移40 rpm；",       "　　　　　谐振点加速度升高0.1G。",
    "本次时效完成时间：2008-06-18 15:42",
};

// A pasted picture is described by its chart, its bottom axis title and the number of points in
// each series.
constexpr char kScanPicture[] =
    "paste picture of Chart_Scan [r/Minute（时效前扫频曲线）] Series1_MK:0 Series1:4 Series1_M:0";
constexpr char kCheckPicture[] =
    "paste picture of Chart_Check [r/Minute（时效后扫频曲线）] Series3_MK:0 Series3:4 Series3_M:0";

TEST_F(ReportSequence, OneStageWritesEveryParagraphInTheDocumentsOrder) {
  Load({{15, 3200, 4}}, kOneStageSummary);
  WriteReport(v, document);

  // Every paragraph opens with "add". The title is the component name plus a fixed suffix, and
  // paragraph 2 repeats Memo's last line. Each picture follows a paragraph of spaces. The heading
  // paragraph has fixed text and is kept with the next one, and Memo lines from index 1 follow,
  // aligned left.
  const std::vector<std::string> expected = {
      "add",
      "font 1 黑体 ",
      "size 1 14",
      "text 1 大齿轮时效报告",
      "align 1 centred",
      "add",
      "text 2 本次时效完成时间：2008-06-18 15:42",
      "align 2 centred",
      "add",
      "text 3     ",
      kScanPicture,
      "add",
      "text 4     ",
      "paste picture of Chart_Work_0 [Time_S（时效曲线）3200 rpm 15分钟] Series20:4 Series2_M:0",
      "add",
      "text 5     ",
      kCheckPicture,
      "add",
      "size 6 14",
      "text 6 时效小结",
      "keep 6",
      "add",
      "text 7 构件名称：大齿轮",
      "align 7 left",
      "add",
      "text 8 扫频范围：2000 至 8000 rpm。",
      "align 8 left",
      "add",
      "text 9 时效转速：3200 rpm，时效时间：15分钟。",
      "align 9 left",
      "add",
      "text 10 时效前谐振点：3480 rpm，1.25G。",
      "align 10 left",
      "add",
      "text 11 时效后谐振点：3520 rpm，1.35G。",
      "align 11 left",
      "add",
      "text 12 经过时效：谐振点右移40 rpm；",
      "align 12 left",
      "add",
      "text 13 　　　　　谐振点加速度升高0.1G。",
      "align 13 left",
      "add",
      "text 14 本次时效完成时间：2008-06-18 15:42",
      "align 14 left",
      "show",
  };
  // The report pages Chart_Work_0 through the stages and retitles it for each picture; the checks
  // after this one show what it puts back.
  EXPECT_EQ(document.operations, expected);
  // Only the title was changed, and it is restored; the stage on view stays.
  EXPECT_EQ(v.Chart_Work_0.bottom.title, "Time_S（时效曲线）");
  EXPECT_EQ(v.Stage_Now, 0);
  EXPECT_EQ(v.Series20.Count(), 4);
}

TEST_F(ReportSequence, SeveralStagesArePagedThroughAndTheLastStaysOnView) {
  const std::vector<std::string> summary = {
      "　　　　　　　　《时效小结》",
      "构件名称：焊接支架",
      "扫频范围：2000 至 8000 rpm。",
      "多阶工艺：(右上窗口查阅各阶时效曲线)",
      "　　　　1、时效时间：20分钟，时效转速：3000 rpm。",
      "　　　　2、时效时间：10分钟，时效转速：3200 rpm。",
      "　　　　3、时效时间：1.5分钟，时效转速：3500 rpm。",
      "时效前谐振点：2200 rpm，4.1G。",
      "时效后谐振点：2210 rpm，3.8G。",
      "经过时效：谐振点右移10 rpm；",
      "　　　　　谐振点加速度降低0.3G。",
      "本次时效完成时间：2008-06-18 15:42",
  };
  // Stages with 5, 4 and 6 pairs, so the three stage pictures count 5, 4 and 6 points in Series20.
  Load({{20, 3000, 5}, {10, 3200, 4}, {1.5, 3500, 6}}, summary);
  WriteReport(v, document);

  const std::vector<std::string> expected = {
      "text 1 焊接支架时效报告",
      "text 2 本次时效完成时间：2008-06-18 15:42",
      "text 3     ",
      kScanPicture,
      "text 4     ",
      "paste picture of Chart_Work_0 [Time_S（时效曲线1）3000 rpm 20分钟] Series20:5 Series2_M:0",
      "text 5    ",
      "paste picture of Chart_Work_0 [Time_S（时效曲线2）3200 rpm 10分钟] Series20:4 Series2_M:0",
      "text 6    ",
      "paste picture of Chart_Work_0 [Time_S（时效曲线3）3500 rpm 1.5分钟] Series20:6 Series2_M:0",
      "text 7    ",
      kCheckPicture,
      "text 8 时效小结",
      "text 9 构件名称：焊接支架",
      "text 10 扫频范围：2000 至 8000 rpm。",
      "text 11 多阶时效:（各阶时效时间及转速如下）",
      "text 12 　　　　1、时效时间：20分钟，时效转速：3000 rpm。",
      "text 13 　　　　2、时效时间：10分钟，时效转速：3200 rpm。",
      "text 14 　　　　3、时效时间：1.5分钟，时效转速：3500 rpm。",
      "text 15 时效前谐振点：2200 rpm，4.1G。",
      "text 16 时效后谐振点：2210 rpm，3.8G。",
      "text 17 经过时效：谐振点右移10 rpm；",
      "text 18 　　　　　谐振点加速度降低0.3G。",
      "text 19 本次时效完成时间：2008-06-18 15:42",
  };
  EXPECT_EQ(TextsAndPictures(), expected);
  EXPECT_EQ(document.operations.back(), "show");

  // The last stage on view with the report's own paging texts; the screen keeps its summary.
  EXPECT_EQ(v.Stage_Now, 2);
  EXPECT_EQ(v.Series20.Count(), 6);
  // 90 equals the last stage's 1.5 minutes times 60.
  EXPECT_EQ(v.Chart_Work_0.bottom.Maximum(), 90);
  EXPECT_EQ(v.Label_Time.text, "时效时间：1.5分钟");
  EXPECT_EQ(v.Label_Sv.text, "时效转速：3500 rpm");
  EXPECT_EQ(v.Label_n.text, "3");
  // These are the texts for the third of three stages as the report leaves them. The click below
  // shows that the ordinary paging rule spaces them differently.
  EXPECT_EQ(v.SpeedButton_Left.text, "2<<");
  EXPECT_EQ(v.SpeedButton_Reft.text, ">> ]");
  EXPECT_EQ(v.Chart_Work_0.bottom.title, "Time_S（时效曲线）");
  EXPECT_EQ(v.Memo.Line(3), "多阶工艺：(右上窗口查阅各阶时效曲线)");

  // Paging goes on from there with the texts of the paging rule.
  SpeedButton_Left_0Click(v);
  EXPECT_EQ(v.SpeedButton_Left.text, "1 <<");
  EXPECT_EQ(v.SpeedButton_Reft.text, ">> 3");
}

TEST_F(ReportSequence, ZoomedChartsArePicturedAtHomeAndStayZoomedOnScreen) {
  Load({{15, 3200, 5}}, kOneStageSummary);
  for (Chart* chart : {&v.Chart_Scan, &v.Chart_Work_0, &v.Chart_Check}) {
    // Each chart is zoomed by 0.5 about its curves before the report is written.
    ZoomAboutCurves(*chart, 0.5);
  }
  WriteReport(v, document);
  const std::vector<std::string> pictures = {
      kScanPicture,
      "paste picture of Chart_Work_0 [Time_S（时效曲线）3200 rpm 15分钟] Series20:5 Series2_M:0",
      kCheckPicture};
  std::vector<std::string> pasted;
  for (const std::string& op : TextsAndPictures()) {
    if (op.starts_with("paste ")) pasted.push_back(op);
  }
  // The picture descriptions match those of unzoomed charts, and the loop after this checks that
  // the screen keeps its zoom.
  EXPECT_EQ(pasted, pictures);
  for (const Chart* chart : {&v.Chart_Scan, &v.Chart_Work_0, &v.Chart_Check}) {
    EXPECT_TRUE(IsZoomed(*chart)) << chart->name;
  }
}

TEST_F(ReportSequence, AStageWithAnEmptyBlockShowsTimeAndSpeedZero) {
  Load({{20, 3000, 4}, {10, 3200, 4}}, kOneStageSummary);
  // Stage 2's span now starts and ends at the same place, so its block holds no values.
  v.Stage_Span[3] = v.Stage_Span[2];  // stage 2 kept no values
  WriteReport(v, document);

  const auto pictures = TextsAndPictures();
  // Index 7 is the second stage's picture: it follows the title, the completion line and the text
  // and picture pairs for the scan and stage 1.
  ASSERT_GT(pictures.size(), 7u);
  EXPECT_EQ(
      pictures[7],
      "paste picture of Chart_Work_0 [Time_S（时效曲线2）0 rpm 0分钟] Series20:0 Series2_M:0");
  // Stage 2 of 2 is the last one and stays on view.
  EXPECT_EQ(v.SpeedButton_Left.text, "1<<");
}

TEST_F(ReportSequence, OmittedComparisonLeavesTheSecondAndTheLastParagraphEmpty) {
  std::vector<std::string> summary = kOneStageSummary;
  // The two comparison lines become one line, so Memo holds eight lines instead of nine.
  summary.erase(summary.begin() + 6, summary.begin() + 8);
  summary.insert(summary.begin() + 6, "经过时效的比较数据 略 （请核对记录文件）");
  Load({{15, 3200, 4}}, summary);
  WriteReport(v, document);

  const auto texts = TextsAndPictures();
  // The report still writes 14 paragraphs and takes the completion time from the ninth Memo line,
  // which is now missing. Paragraphs 2 and 14 come out empty, and Memo's own last line lands in
  // paragraph 13.
  EXPECT_EQ(texts[1], "text 2 ");
  EXPECT_EQ(texts[texts.size() - 2], "text 13 本次时效完成时间：2008-06-18 15:42");
  EXPECT_EQ(texts.back(), "text 14 ");
}

TEST_F(ReportSequence, SummaryTheOperatorShortenedGivesEmptyParagraphs) {
  // Three Memo lines where one stage expects nine. The name keeps its '&', '<' and '>' as written.
  Load({{15, 3200, 4}}, {"时效小结", "构件名称：A&B <1>", "operator's own line"});
  WriteReport(v, document);

  const auto texts = TextsAndPictures();
  // 17 = title, completion line and three text and picture pairs (8), plus the heading, plus eight
  // summary paragraphs whatever Memo holds.
  ASSERT_EQ(texts.size(), 17u);
  EXPECT_EQ(texts[0], "text 1 A&B <1>时效报告");
  EXPECT_EQ(texts[1], "text 2 ");
  EXPECT_EQ(texts[9], "text 7 构件名称：A&B <1>");
  EXPECT_EQ(texts[10], "text 8 operator's own line");
  for (std::size_t i = 11; i < texts.size(); ++i) {
    EXPECT_EQ(texts[i], "text " + std::to_string(i - 2) + " ");
  }
}

// Each case gives a line and the name expected from it; lines too short to reach the name give an
// empty string.
TEST(ComponentName, TakesTheTextAfterTheLabelCountingGbkBytes) {
  const struct {
    std::string line;
    std::string name;
  } cases[] = {
      {"构件名称：大齿轮", "大齿轮"},
      {"构件名称：A&B <1>", "A&B <1>"},
      {"型号 构件名称：轴", "轴"},  // the label further in
      {"Part No.: X1", " X1"},      // no label: from the 10th byte on
      {"构件名称：", ""},
      {"short", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ComponentName(c.line), c.name) << c.line;
}

}  // namespace
}  // namespace qta
