/*
 * Tests ReadSummary, which reads the summary section of a record (from "C_S" to "C_E") into the
 * viewer. The first three Memo lines, then the stage lines, resonance lines, comparison lines and
 * completion line, are checked per case, along with notes in Memo_Notes and the resonance markers
 * in Series1_MK and Series3_MK. Faulty lines, over-long lines, missing markers and short sections
 * are each checked. Other tests go through OpenRecordFile to check the whole Open command on the
 * bundled example.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "record/load_failure.h"
#include "record/open_command.h"
#include "record/record_text.h"
#include "record/summary.h"
#include "tests/support/fake_shell.h"
#include "tests/support/record_file.h"
#include "tests/support/stage_table.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

// The single Memo line that replaces both comparison lines whenever a resonance value cannot be
// read.
constexpr char kOmitted[] = "经过时效的比较数据 略 （请核对记录文件）";

// A summary section starting at line 0: "C_S", then `lines`, which hold the end marker where
// the case wants one.
RecordText Section(const std::vector<std::string>& lines) {
  std::string text = "C_S\n";
  for (const std::string& line : lines) text += line + "\n";
  return RecordText::FromBytes(text);
}

// Nine summary lines with the four resonance lines given, then "C_E".
std::vector<std::string> Lines(const char* rpm_before, const char* g_before, const char* rpm_after,
                               const char* g_after) {
  // Positions 1 to 3 are the name and the sweep range, 5 to 8 are the resonance speed and
  // acceleration before and after, 9 is the completion time, and 10 is "C_E". Accelerations are
  // written in hundredths of a G, so "125" is shown as 1.25G.
  return {"支架", "2000", "8000", "0", rpm_before, g_before, rpm_after, g_after, "t", "C_E"};
}

class Summary : public ::testing::Test {
 protected:
  test::FakeShell shell;
  Viewer viewer{shell};
};

struct SummaryCase {
  const char* name;
  // A case with no blocks leaves its stage without one.
  std::vector<test::StageBlock> stages;  // time and speed of each stage
  std::vector<std::string> section;
  std::vector<std::string> lines_from_3;  // Memo from index 3 on
  std::vector<std::string> notes;
  const char* before_label;  // the marker's label on Series1_MK; empty for no marker
  const char* after_label;
};

// Names each parameterised case by its name field in gtest output.
void PrintTo(const SummaryCase& c, std::ostream* os) { *os << c.name; }

class SummaryLines : public Summary, public ::testing::WithParamInterface<SummaryCase> {};

// Where the speeds or the accelerations are equal, the case expects the left-shift and lowering
// wordings with a change of 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, SummaryLines,
    ::testing::Values(
        SummaryCase{"one_stage",
                    {{15, 3200}},
                    Lines("3480", "125", "3520", "135"),
                    {"时效转速：3200 rpm，时效时间：15分钟。", "时效前谐振点：3480 rpm，1.25G。",
                     "时效后谐振点：3520 rpm，1.35G。", "经过时效：谐振点右移40 rpm；",
                     "　　　　　谐振点加速度升高0.1G。", "本次时效完成时间：t"},
                    {},
                    "3480  1.25",
                    "3520  1.35"},
        SummaryCase{"three_stages",
                    {{20, 3000}, {12.5, 3100}, {10, 3200.5}},
                    Lines("3520", "135", "3480", "125"),
                    {"多阶工艺：(右上窗口查阅各阶时效曲线)",
                     "　　　　1、时效时间：20分钟，时效转速：3000 rpm。",
                     "　　　　2、时效时间：12.5分钟，时效转速：3100 rpm。",
                     "　　　　3、时效时间：10分钟，时效转速：3200.5 rpm。",
                     "时效前谐振点：3520 rpm，1.35G。", "时效后谐振点：3480 rpm，1.25G。",
                     "经过时效：谐振点左移40 rpm；", "　　　　　谐振点加速度降低0.1G。",
                     "本次时效完成时间：t"},
                    {},
                    "3520  1.35",
                    "3480  1.25"},
        // The change is cut from the decimal texts: binary doubles would give 0.043.
        SummaryCase{"exact_cut",
                    {{15, 3200}},
                    Lines("3480", "125.56", "3520", "130"),
                    {"时效转速：3200 rpm，时效时间：15分钟。", "时效前谐振点：3480 rpm，1.2556G。",
                     "时效后谐振点：3520 rpm，1.3G。", "经过时效：谐振点右移40 rpm；",
                     "　　　　　谐振点加速度升高0.044G。", "本次时效完成时间：t"},
                    {},
                    "3480  1.2556",
                    "3520  1.3"},
        SummaryCase{"hundredths",
                    {{15, 3200}},
                    Lines("3480", "2", "3480", "3"),
                    {"时效转速：3200 rpm，时效时间：15分钟。", "时效前谐振点：3480 rpm，0.02G。",
                     "时效后谐振点：3480 rpm，0.03G。", "经过时效：谐振点左移0 rpm；",
                     "　　　　　谐振点加速度升高0.01G。", "本次时效完成时间：t"},
                    {},
                    "3480  0.02",
                    "3480  0.03"},
        // Speeds are shown as written; the shift comes from their values.
        SummaryCase{"equal_values_raw_texts",
                    {{15, 3200}},
                    Lines(" 3480.0", "125", "3480", "125"),
                    {"时效转速：3200 rpm，时效时间：15分钟。", "时效前谐振点： 3480.0 rpm，1.25G。",
                     "时效后谐振点：3480 rpm，1.25G。", "经过时效：谐振点左移0 rpm；",
                     "　　　　　谐振点加速度降低0G。", "本次时效完成时间：t"},
                    {},
                    "3480  1.25",
                    "3480  1.25"},
        SummaryCase{"faulty_acceleration_before",
                    {{15, 3200}},
                    Lines("3480", "abc", "3520", "135"),
                    {"时效转速：3200 rpm，时效时间：15分钟。", "时效前谐振点：3480 rpm，abcG。",
                     "时效后谐振点：3520 rpm，1.35G。", kOmitted, "本次时效完成时间：t"},
                    {"第6行错误（小结数据）----忽略处理"},
                    "",
                    "3520  1.35"},
        // One note per pair: the first faulty line.
        SummaryCase{"faulty_pair_before",
                    {{15, 3200}},
                    Lines("x", "y", "3520", "135"),
                    {"时效转速：3200 rpm，时效时间：15分钟。", "时效前谐振点：x rpm，yG。",
                     "时效后谐振点：3520 rpm，1.35G。", kOmitted, "本次时效完成时间：t"},
                    {"第5行错误（小结数据）----忽略处理"},
                    "",
                    "3520  1.35"},
        SummaryCase{"faulty_speed_after",
                    {{15, 3200}},
                    Lines("3480", "125", "-", "135"),
                    {"时效转速：3200 rpm，时效时间：15分钟。", "时效前谐振点：3480 rpm，1.25G。",
                     "时效后谐振点：- rpm，135G。", kOmitted, "本次时效完成时间：t"},
                    {"第7行错误（小结数据）----忽略处理"},
                    "3480  1.25",
                    ""},
        // An early "C_E" ends nothing: the nine lines are taken by position, line c + 3 unused.
        SummaryCase{"early_end_marker",
                    {{15, 3200}},
                    {"C_E", "2000", "8000", "C_E", "3480", "125", "3520", "135", "t"},
                    {"时效转速：3200 rpm，时效时间：15分钟。", "时效前谐振点：3480 rpm，1.25G。",
                     "时效后谐振点：3520 rpm，1.35G。", "经过时效：谐振点右移40 rpm；",
                     "　　　　　谐振点加速度升高0.1G。", "本次时效完成时间：t"},
                    {},
                    "3480  1.25",
                    "3520  1.35"},
        // A stage without a block counts as time 0 and speed 0.
        SummaryCase{"stage_without_block",
                    {},
                    Lines("3480", "125", "3520", "135"),
                    {"时效转速：0 rpm，时效时间：0分钟。", "时效前谐振点：3480 rpm，1.25G。",
                     "时效后谐振点：3520 rpm，1.35G。", "经过时效：谐振点右移40 rpm；",
                     "　　　　　谐振点加速度升高0.1G。", "本次时效完成时间：t"},
                    {},
                    "3480  1.25",
                    "3520  1.35"}));

TEST_P(SummaryLines, ComposesLinesNotesAndMarkers) {
  const SummaryCase& c = GetParam();
  // A stage without a block must show 0, not this 99.
  viewer.Work_Data[0] = 99;  // a stale value that no stage without a block may show
  test::SetStageBlocks(viewer, c.stages);
  ReadSummary(viewer, Section(c.section), 0);

  ASSERT_GE(viewer.Memo.lines.size(), 3u);
  EXPECT_EQ(viewer.Memo.lines[0], "　　　　　　　　《时效小结》");
  // The name line repeats the first section line as it is written.
  EXPECT_EQ(viewer.Memo.lines[1], "构件名称：" + c.section[0]);
  EXPECT_EQ(viewer.Memo.lines[2], "扫频范围：2000 至 8000 rpm。");
  EXPECT_EQ(std::vector<std::string>(viewer.Memo.lines.begin() + 3, viewer.Memo.lines.end()),
            c.lines_from_3);
  EXPECT_EQ(viewer.Memo_Notes.lines, c.notes);
  // The notes image shows exactly when there is at least one note.
  EXPECT_EQ(viewer.Image_Notes.visible, !c.notes.empty());

  for (const auto& [series, label] :
       {std::pair{&viewer.Series1_MK, c.before_label}, {&viewer.Series3_MK, c.after_label}}) {
    // An empty label means the case expects no marker in that series.
    if (*label == '\0') {
      EXPECT_EQ(series->Count(), 0) << series->Name();
      continue;
    }
    ASSERT_EQ(series->Count(), 1) << series->Name();
    EXPECT_EQ(series->Label(0), label);
    // Markers are black whatever the series colour.
    EXPECT_EQ(series->PointColor(0), clBlack);
  }
}

TEST_F(Summary, MarkerStandsAboveItsResonancePoint) {
  test::SetStageBlocks(viewer, {{15, 3200}});
  ReadSummary(viewer, Section(Lines("3480", "125", "3520", "135")), 0);
  EXPECT_EQ(viewer.Series1_MK.X(0), 3480);
  // The marker is drawn 0.6 above its resonance acceleration: 1.25 + 0.6 = 1.85, and 1.35 + 0.6 =
  // 1.95.
  EXPECT_DOUBLE_EQ(viewer.Series1_MK.Y(0), 1.85);
  EXPECT_EQ(viewer.Series3_MK.X(0), 3520);
  EXPECT_DOUBLE_EQ(viewer.Series3_MK.Y(0), 1.95);
}

// Free-text lines are shown up to 1,000 characters, the rest replaced by "……" with a note on the
// line; the resonance is still read from the whole line.
TEST_F(Summary, LongLinesAreShownShortened) {
  test::SetStageBlocks(viewer, {{15, 3200}});
  std::string component;
  // 1001 characters of three UTF-8 bytes each, so the 3000-byte substring below is the first 1000
  // characters.
  for (int i = 0; i < 1001; ++i) component += "架";
  // Exactly 1000 characters is not shortened and gets no note.
  const std::string sweep_to(1000, '8');  // just short enough
  // The speed line is 2004 characters long, so only its first 1000 spaces are shown.
  const std::string padded_speed = std::string(2000, ' ') + "3480";
  ReadSummary(viewer,
              Section({component, "2000", sweep_to, "0", padded_speed, "125", "3520", "135",
                       std::string(5000, 't'), "C_E"}),
              0);
  EXPECT_EQ(viewer.Memo.lines[1], "构件名称：" + component.substr(0, 3000) + "……");
  EXPECT_EQ(viewer.Memo.lines[2], "扫频范围：2000 至 " + sweep_to + " rpm。");
  EXPECT_EQ(viewer.Memo.lines[4], "时效前谐振点：" + std::string(1000, ' ') + "…… rpm，1.25G。");
  // The shift is still read from the whole padded speed line: 3520 - 3480 = 40.
  EXPECT_EQ(viewer.Memo.lines[6], "经过时效：谐振点右移40 rpm；");
  EXPECT_EQ(viewer.Memo.lines.back(), "本次时效完成时间：" + std::string(1000, 't') + "……");
  // One note per shortened line, numbered as the section lines are.
  EXPECT_EQ(viewer.Memo_Notes.lines,
            (std::vector<std::string>{"第1行（小结数据）过长----只显示前1000个字符",
                                      "第5行（小结数据）过长----只显示前1000个字符",
                                      "第9行（小结数据）过长----只显示前1000个字符"}));
  EXPECT_EQ(viewer.Series1_MK.X(0), 3480);
}

// The summary of the bundled example, through the Open command: every line, both markers, the
// caption with the path, the work area and the timer.
TEST_F(Summary, ExampleCompletesTheOpenCommand) {
  const std::string path = test::ExamplePath();
  ASSERT_TRUE(OpenRecordFile(viewer, path).Loaded());
  EXPECT_TRUE(shell.messages.empty());
  EXPECT_EQ(
      viewer.Memo.lines,
      (std::vector<std::string>{
          "　　　　　　　　《时效小结》", "构件名称：焊接支架", "扫频范围：2000 至 8000 rpm。",
          "多阶工艺：(右上窗口查阅各阶时效曲线)",
          "　　　　1、时效时间：20分钟，时效转速：3000 rpm。",
          "　　　　2、时效时间：10分钟，时效转速：3200 rpm。", "时效前谐振点：2200 rpm，4.1G。",
          "时效后谐振点：2210 rpm，3.8G。", "经过时效：谐振点右移10 rpm；",
          "　　　　　谐振点加速度降低0.3G。", "本次时效完成时间：2008-06-18 15:42"}));
  EXPECT_TRUE(viewer.Memo_Notes.lines.empty());
  ASSERT_EQ(viewer.Series1_MK.Count(), 1);
  EXPECT_EQ(viewer.Series1_MK.X(0), 2200);
  // 4.1 + 0.6 = 4.7, and for the marker after, 3.8 + 0.6 = 4.4.
  EXPECT_DOUBLE_EQ(viewer.Series1_MK.Y(0), 4.7);
  EXPECT_EQ(viewer.Series1_MK.Label(0), "2200  4.1");
  ASSERT_EQ(viewer.Series3_MK.Count(), 1);
  EXPECT_DOUBLE_EQ(viewer.Series3_MK.Y(0), 4.4);
  EXPECT_EQ(viewer.Series3_MK.Label(0), "2210  3.8");
  // The caption ends with the path that was opened.
  EXPECT_EQ(viewer.Caption, "QTA-50 时效文件查看器 " + path);
  // The work area is filled once per successful load.
  EXPECT_EQ(shell.fill_work_area_calls, 1);
  EXPECT_TRUE(viewer.Time_Move.enabled);
}

// A missing marker ends the load with its message.
struct MissingMarkerCase {
  const char* name;
  std::string text;
  std::size_t from;
  const char* message;
};

void PrintTo(const MissingMarkerCase& c, std::ostream* os) { *os << c.name; }

class SummaryMarkers : public Summary, public ::testing::WithParamInterface<MissingMarkerCase> {};

// Each case gives the section text, the line where the search starts, and the message the
// LoadError must carry.
INSTANTIATE_TEST_SUITE_P(
    Cases, SummaryMarkers,
    ::testing::Values(MissingMarkerCase{"no_start", "S3_E\na\nC_E\n", 0,
                                        "数据文件错误[C_S]，请检查该文件数据及格式。"},
                      // Only a "C_S" at or after the end of the re-scan section counts.
                      MissingMarkerCase{"start_before_search", "C_S\na\nC_E\nS3_E\n", 3,
                                        "数据文件错误[C_S]，请检查该文件数据及格式。"},
                      MissingMarkerCase{"no_end", "C_S\na\n2000\n8000\n0\n1\n2\n3\n4\nt\n", 0,
                                        "数据文件错误[C_E]，请检查该文件数据及格式。"},
                      MissingMarkerCase{"end_before_start", "C_E\nC_S\na\n", 0,
                                        "数据文件错误[C_E]，请检查该文件数据及格式。"}));

TEST_P(SummaryMarkers, EndsTheLoadWithTheMessage) {
  const MissingMarkerCase& c = GetParam();
  test::SetStageBlocks(viewer, {{15, 3200}});
  try {
    // A LoadError is expected; if the call returns instead, the test fails.
    ReadSummary(viewer, RecordText::FromBytes(c.text), c.from);
    ADD_FAILURE() << "the summary was read";
  } catch (const LoadError& error) {
    EXPECT_EQ(MessageText(error.Failure()), c.message);
  }
  // ReadSummary only throws; showing the message is left to the Open command.
  EXPECT_TRUE(shell.messages.empty());  // the Open command tells it
  // The timer is not started when the load fails.
  EXPECT_FALSE(viewer.Time_Move.enabled);
}

// Fewer than nine lines after "C_S" (the example without the last two): the Open command's
// general failure path, no summary left.
TEST_F(Summary, ShortSectionEndsTheOpenCommand) {
  test::SetStageBlocks(viewer, {{15, 3200}});
  // Eight lines after "C_S", so reading the ninth position goes past the end of the text and
  // throws LineRangeError.
  EXPECT_THROW(ReadSummary(viewer, Section({"a", "2000", "8000", "0", "1", "2", "3", "C_E"}), 0),
               LineRangeError);

  // The bundled example with two lines of its summary removed.
  const test::RecordFile short_summary(test::ExampleWith({test::Removed(45, 46)}));
  EXPECT_FALSE(OpenRecordFile(viewer, short_summary.Path()).Loaded());
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_TRUE(shell.messages[0].starts_with("打开文件错误，请核对文件及文件名或路径......\n"));
  EXPECT_TRUE(shell.messages[0].ends_with("记录不完整")) << shell.messages[0];
  // After the failed Open, Memo holds only the bare heading, and no notes remain.
  EXPECT_EQ(viewer.Memo.lines, std::vector<std::string>{"时效小结："});
  EXPECT_TRUE(viewer.Memo_Notes.lines.empty());
}

}  // namespace
}  // namespace qta
