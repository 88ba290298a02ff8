#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "chart/chart_view.h"
#include "record/open_command.h"
#include "tests/support/fake_shell.h"
#include "tests/support/record_file.h"
#include "viewer/reset.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

using test::DataFile;
using test::ExampleWith;
using test::Removed;

constexpr char kOpenFailed[] = "打开文件错误，请核对文件及文件名或路径......";

std::vector<double> Xs(const Series& series) { return series.Xs(); }
std::vector<double> Ys(const Series& series) { return series.Ys(); }

class OpenCommand : public ::testing::Test {
 protected:
  LoadOutcome Open(const std::string& path) { return OpenRecordFile(viewer, path); }

  // The empty look of ResetView: nothing of the file is left on screen.
  void ExpectResetLook() const {
    EXPECT_EQ(viewer.Caption, kViewerTitle);
    EXPECT_EQ(viewer.Memo.lines, std::vector<std::string>{"时效小结："});
    EXPECT_TRUE(viewer.Memo_Notes.lines.empty());
    EXPECT_FALSE(viewer.Image_Notes.visible);
    EXPECT_EQ(viewer.Stage_Count, 0);
    EXPECT_EQ(viewer.Series1.Count() + viewer.Series20.Count() + viewer.Series3.Count(), 0);
    EXPECT_EQ(viewer.Series1_MK.Count() + viewer.Series3_MK.Count(), 0);
    EXPECT_EQ(viewer.Chart_Scan.bottom.Minimum(), 2000);
    EXPECT_EQ(viewer.Chart_Scan.bottom.Maximum(), 8000);
    EXPECT_EQ(viewer.Chart_Work_0.bottom.Maximum(), 1500);
    EXPECT_FALSE(viewer.Label_Time.visible || viewer.Label_Sv.visible || viewer.Label_n.visible);
    EXPECT_FALSE(viewer.Time_Move.enabled);
  }

  test::FakeShell shell;
  Viewer viewer{shell};
};

TEST_F(OpenCommand, ExampleFillsCurvesStageTableAndValues) {
  EXPECT_TRUE(Open(test::ExamplePath()).Loaded());
  EXPECT_TRUE(shell.messages.empty());
  EXPECT_TRUE(viewer.Memo_Notes.lines.empty());
  EXPECT_FALSE(viewer.Image_Notes.visible);
  EXPECT_TRUE(shell.dialog_filters.empty()) << "no dialog for a named record";
  EXPECT_EQ(viewer.File_Name, test::ExamplePath());
  EXPECT_EQ(Xs(viewer.Series1), (std::vector<double>{2000, 2100, 2200}));  // x unscaled, y x 0.01
  EXPECT_EQ(Ys(viewer.Series1), (std::vector<double>{0.01 * 120, 0.01 * 135, 0.01 * 410}));
  EXPECT_EQ(viewer.Series1.PointColor(0), clWindowText);
  EXPECT_EQ(Xs(viewer.Series3), (std::vector<double>{2000, 2100, 2200}));
  EXPECT_EQ(Ys(viewer.Series3), (std::vector<double>{0.01 * 110, 0.01 * 130, 0.01 * 380}));
  EXPECT_EQ(viewer.Chart_Check.bottom.Minimum(), 2000);
  EXPECT_EQ(viewer.Chart_Check.bottom.Maximum(), 8000);
  EXPECT_EQ(viewer.Stage_Count, 3);
  EXPECT_EQ(viewer.Stage_Now, 0);
  EXPECT_EQ(viewer.Work_Pos, 8);  // just after stage 1's last pair, which is on view
  EXPECT_TRUE(viewer.Time_Move.enabled);
}

// Files that load, with the notes of their faulty lines, the sweep range and what the stage
// sections stored.
struct LoadCase {
  const char* name;
  test::RecordSource record;
  std::vector<std::string> notes;
  double scan_min;
  double scan_max;
  int sweep_points;
  int rescan_points;
  int stage_count;
  std::vector<int> spans;  // Stage_Span of the stages read
  std::vector<double> work_data;
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class OpenLoads : public OpenCommand, public ::testing::WithParamInterface<LoadCase> {};

const std::vector<double> kExampleBlocks{20,  3000, 0,    150, 2,   152, 4,
                                         149, 10,   3200, 0,   140, 2,   138};
const std::vector<double> kFirstBlock{20, 3000, 0, 150, 2, 152, 4, 149};

INSTANTIATE_TEST_SUITE_P(
    Records, OpenLoads,
    ::testing::Values(
        LoadCase{
            "example", ExampleWith({}), {}, 2000, 8000, 3, 3, 3, {0, 8, 8, 14}, kExampleBlocks},
        LoadCase{"lf_line_ends",
                 DataFile("open_lf.QTA"),
                 {},
                 2000,
                 8000,
                 3,
                 3,
                 3,
                 {0, 8, 8, 14},
                 kExampleBlocks},
        LoadCase{"cr_line_ends",
                 DataFile("open_cr.QTA"),
                 {},
                 2000,
                 8000,
                 3,
                 3,
                 3,
                 {0, 8, 8, 14},
                 kExampleBlocks},
        // Stage 0's last pair lacks its acceleration: the time value left over is the faulty line.
        LoadCase{"odd_stage_pairs",
                 ExampleWith({Removed(19)}),
                 {"第19行（时效数据1）错误----忽略处理"},
                 2000,
                 8000,
                 3,
                 3,
                 3,
                 {0, 6, 6, 12},
                 {20, 3000, 0, 150, 2, 152, 10, 3200, 0, 140, 2, 138}},
        // A faulty line in the sweep, in stage 0's time, in a pair of stage 0 and of stage 1, and
        // in the re-scan.
        LoadCase{"faulty_lines",
                 ExampleWith({{7, "x7"}, {12, "abc"}, {17, "4y"}, {24, "z"}, {32, "-"}}),
                 {"第7行（扫频数据）错误----忽略处理", "第12行（时效数据0）错误----忽略处理",
                  "第17行（时效数据1）错误----忽略处理", "第24行（时效数据0）错误----忽略处理",
                  "第32行（复扫数据）错误----忽略处理"},
                 2000,
                 8000,
                 2,
                 2,
                 3,
                 {0, 6, 6, 10},
                 {25, 3000, 0, 150, 4, 149, 10, 3200, 2, 138}},
        LoadCase{"header_faulty",
                 ExampleWith({{0, "abc"}, {1, "abc"}, {2, "abc"}, Removed(21, 28)}),
                 {"终止转速错误----已置为8000", "起始转速错误----已置为2000",
                  "时效阶数数据错误----已置为0"},
                 2000,
                 8000,
                 3,
                 3,
                 2,
                 {0, 8},
                 kFirstBlock},
        LoadCase{"header_start_equals_end",
                 ExampleWith({{0, "3000"}, {1, "3000"}}),
                 {},
                 3000,
                 3000,
                 3,
                 3,
                 3,
                 {0, 8, 8, 14},
                 kExampleBlocks},
        LoadCase{"header_rounding",
                 ExampleWith({{0, " 2000.6"}, {1, "7999.5 "}}),
                 {},
                 2001,
                 8000,
                 3,
                 3,
                 3,
                 {0, 8, 8, 14},
                 kExampleBlocks},
        // 0 and 1 read only stage 0; the section of stage 1 is skipped as free lines.
        LoadCase{
            "stages_zero", ExampleWith({{2, "0"}}), {}, 2000, 8000, 3, 3, 2, {0, 8}, kFirstBlock},
        LoadCase{
            "stages_one", ExampleWith({{2, "1"}}), {}, 2000, 8000, 3, 3, 2, {0, 8}, kFirstBlock},
        // A negative count reads no stage; stage 0, which is still shown, gets an empty block.
        LoadCase{"stages_negative", ExampleWith({{2, "-1"}}), {}, 2000, 8000, 3, 3, 0, {0, 0}, {}},
        LoadCase{"stages_lowest",
                 ExampleWith({{2, "-2147483648"}}),
                 {},
                 2000,
                 8000,
                 3,
                 3,
                 -2147483647,
                 {0, 0},
                 {}},
        // Without its end marker stage 0 keeps nothing; stage 1 is found after N0_S.
        LoadCase{"stage_without_end_marker",
                 ExampleWith({Removed(20)}),
                 {},
                 2000,
                 8000,
                 3,
                 3,
                 3,
                 {0, 0, 0, 6},
                 {10, 3200, 0, 140, 2, 138}}));

TEST_P(OpenLoads, NotesRangesAndStageBlocks) {
  const LoadCase& c = GetParam();
  const test::RecordFile record(c.record);
  EXPECT_TRUE(Open(record.Path()).Loaded());
  EXPECT_TRUE(shell.messages.empty()) << shell.messages.front();
  EXPECT_TRUE(viewer.Time_Move.enabled);
  EXPECT_EQ(viewer.Memo_Notes.lines, c.notes);
  EXPECT_EQ(viewer.Image_Notes.visible, !c.notes.empty());
  EXPECT_EQ(viewer.Chart_Scan.bottom.Minimum(), c.scan_min);
  EXPECT_EQ(viewer.Chart_Scan.bottom.Maximum(), c.scan_max);
  EXPECT_EQ(viewer.Chart_Check.bottom.Minimum(), c.scan_min);
  EXPECT_EQ(viewer.Chart_Check.bottom.Maximum(), c.scan_max);
  EXPECT_EQ(viewer.Series1.Count(), c.sweep_points);
  EXPECT_EQ(viewer.Series3.Count(), c.rescan_points);
  EXPECT_EQ(viewer.Stage_Count, c.stage_count);
  EXPECT_EQ(viewer.Label_n.visible, c.stage_count >= 3);  // paging labels for several stages
  EXPECT_EQ(std::vector<int>(viewer.Stage_Span.begin(), viewer.Stage_Span.begin() + c.spans.size()),
            c.spans);
  EXPECT_EQ(
      std::vector<double>(viewer.Work_Data.begin(), viewer.Work_Data.begin() + c.work_data.size()),
      c.work_data);
}

// Files that end the load with a message box over the reset view: its fixed text and, after a
// general failure, the reason the operator reads below the record's path.
struct FailCase {
  const char* name;
  test::RecordSource record;
  const char* message;
  const char* reason = nullptr;
};

void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }

class OpenFails : public OpenCommand, public ::testing::WithParamInterface<FailCase> {};

constexpr char kTooManyStages[] = "时效阶数超出范围（最多5阶），请检查该文件数据及格式。";

INSTANTIATE_TEST_SUITE_P(
    Records, OpenFails,
    ::testing::Values(
        FailCase{"empty_file", DataFile("open_empty.QTA"), kOpenFailed,
                 "第1行：读到此行时文件已结束（文件共0行），记录不完整"},
        FailCase{"only_the_first_two_lines", ExampleWith({Removed(2, 47)}), kOpenFailed,
                 "第2行：读到此行时文件已结束（文件共2行），记录不完整"},
        FailCase{"no_such_file", DataFile("no_such_file.QTA"), kOpenFailed, "文件不存在"},
        FailCase{"a_directory", DataFile("."), kOpenFailed, "不是普通文件，而是文件夹"},
        FailCase{"marker_in_lower_case", ExampleWith({{3, "s1_s"}}),
                 "数据文件错误[S1_S]，请检查该文件数据及格式。"},
        FailCase{"marker_with_a_blank", ExampleWith({{3, "S1_S "}}),
                 "数据文件错误[S1_S]，请检查该文件数据及格式。"},
        FailCase{"no_sweep_end_marker", ExampleWith({Removed(10)}),
                 "数据文件错误[S1_E]，请检查该文件数据及格式。"},
        FailCase{"header_counts_a_missing_stage", ExampleWith({{2, "3"}}),
                 "数据文件错误N2_S，请检查该文件数据及格式。"},
        FailCase{"no_rescan_start_marker", ExampleWith({Removed(29)}),
                 "数据文件错误[S3_S]，请检查该文件数据及格式。"},
        FailCase{"no_rescan_end_marker", ExampleWith({Removed(36)}),
                 "数据文件错误[S3_E]，请检查该文件数据及格式。"},
        // The zero byte ends the text before the summary section.
        FailCase{"zero_byte", DataFile("open_nul.QTA"),
                 "数据文件错误[C_S]，请检查该文件数据及格式。"},
        // The axis refuses a start above the end, an end below 0, and an end below the
        // default start.
        FailCase{"header_start_above_end", ExampleWith({{0, "5000"}, {1, "3000"}}), kOpenFailed,
                 "第0行：扫频起始转速5000大于终止转速3000"},
        FailCase{"header_end_negative", ExampleWith({{1, "-1"}}), kOpenFailed,
                 "第1行：扫频终止转速-1小于0"},
        FailCase{"header_end_below_default_start", ExampleWith({{0, "abc"}, {1, "1500"}}),
                 kOpenFailed, "第0行：扫频起始转速有误，其默认值2000大于终止转速1500"},
        FailCase{"stage_speed_faulty", ExampleWith({{13, "abc"}}), kOpenFailed,
                 "第13行：时效转速“abc”不是数字"},
        FailCase{"stage_time_negative", ExampleWith({{12, "-5"}}), kOpenFailed,
                 "第1阶时效时间为负数（-5分钟）"},
        // A later stage's negative time would be refused by a click; the load refuses it.
        FailCase{"later_stage_time_negative", ExampleWith({{22, "-10"}}), kOpenFailed,
                 "第2阶时效时间为负数（-10分钟）"},
        FailCase{"six_stages", ExampleWith({{2, "6"}}), kTooManyStages},
        FailCase{"stages_highest", ExampleWith({{2, "2147483647"}}), kTooManyStages}));

TEST_P(OpenFails, ShowsItsMessageThenResets) {
  const FailCase& c = GetParam();
  const test::RecordFile record(c.record);
  Open(test::ExamplePath());  // something on screen that the failure must clear
  // Nothing of the previous record, nor of what this one read before it failed, is under the
  // message box: the reset look the command began with.
  shell.on_message = [this] { ExpectResetLook(); };
  EXPECT_FALSE(Open(record.Path()).Loaded());
  const std::string message =
      c.reason == nullptr ? std::string(c.message)
                          : c.message + ("\n文件：" + record.Path() + "\n原因：") + c.reason;
  EXPECT_EQ(shell.messages, std::vector<std::string>{message});
  EXPECT_EQ(shell.captions, std::vector<std::string>{"通知 "});
  EXPECT_EQ(viewer.File_Name, record.Path());
  ExpectResetLook();
}

// The Open dialog asks for records and the file it answers with is loaded.
TEST_F(OpenCommand, ALoadAndAResetShowTheChartsAtHome) {
  const auto zoom_all = [this] {
    for (Chart* chart : {&viewer.Chart_Scan, &viewer.Chart_Work_0, &viewer.Chart_Check}) {
      ZoomAboutCurves(*chart, 0.5);
    }
  };
  const auto expect_home = [this](const char* after) {
    for (const Chart* chart : {&viewer.Chart_Scan, &viewer.Chart_Work_0, &viewer.Chart_Check}) {
      EXPECT_FALSE(IsZoomed(*chart)) << chart->name << " after " << after;
    }
  };
  PreparedLoad load = BeginOpenRecordFile(viewer, test::ExamplePath());
  zoom_all();  // the empty charts, while the record is read
  load.Read();
  ASSERT_TRUE(FinishLoad(viewer, std::move(load)).Loaded());
  expect_home("a load");
  zoom_all();
  ResetView(viewer);
  expect_home("a reset");
}

TEST_F(OpenCommand, DialogAnswerIsLoaded) {
  shell.dialog_answer = test::ExamplePath();
  const std::optional<LoadOutcome> outcome = Button1Click(viewer);
  ASSERT_TRUE(outcome.has_value());
  EXPECT_TRUE(outcome->Loaded());
  EXPECT_EQ(shell.dialog_filters,
            std::vector<std::string>{"记录文件(*.QTA)|*.QTA|全部类型(*.*)|*.*"});
  EXPECT_EQ(viewer.File_Name, test::ExamplePath());
  EXPECT_EQ(viewer.Stage_Count, 3);
}

TEST_F(OpenCommand, CancelledDialogLeavesTheResetLook) {
  Open(test::ExamplePath());
  shell.dialog_answer.reset();
  EXPECT_FALSE(Button1Click(viewer).has_value());
  EXPECT_TRUE(shell.messages.empty());
  EXPECT_EQ(viewer.File_Name, test::ExamplePath());
  ExpectResetLook();
}

// A stage without a block shows as time 0 and speed 0, never as values of an earlier file.
TEST_F(OpenCommand, StageWithoutBlockShowsNothingOfAnEarlierFile) {
  const struct {
    const char* name;
    test::RecordSource record;
  } cases[] = {
      {"stage 0 without its end marker", ExampleWith({Removed(20)})},
      {"negative stage count", ExampleWith({{2, "-1"}})},
  };
  for (const auto& c : cases) {
    const test::RecordFile record(c.record);
    Open(test::ExamplePath());
    ASSERT_TRUE(Open(record.Path()).Loaded()) << c.name;
    EXPECT_EQ(viewer.Label_Time.text, "时效时间：0分钟") << c.name;
    EXPECT_EQ(viewer.Label_Sv.text, "时效转速：0 rpm") << c.name;
    EXPECT_EQ(viewer.Series20.Count(), 0) << c.name;
    EXPECT_EQ(viewer.Chart_Work_0.bottom.Maximum(), 0) << c.name;
  }
}

// A record with `stages` stage sections holding `values` values in all (time, speed, pairs).
std::string RecordWithValues(int stages, int values) {
  std::string text = "2000\n8000\n" + std::to_string(stages) + "\nS1_S\nS1_E\n";
  const int per_stage = values / stages;
  for (int k = 0; k < stages; ++k) {
    const int own = k == stages - 1 ? values - per_stage * (stages - 1) : per_stage;
    text += "N" + std::to_string(k) + "_S\n10\n3000\n";
    for (int i = 2; i < own; i += 2) text += std::to_string(i) + "\n150\n";
    text += "N" + std::to_string(k) + "_E\n";
  }
  return text + "S3_S\nS3_E\nC_S\na\n2000\n8000\n0\n2200\n410\n2210\n380\nt\nC_E\n";
}

class OpenGenerated : public OpenCommand {
 protected:
  void OpenText(const std::string& text) {
    const test::RecordFile record = test::RecordFile::Holding(text);
    Open(record.Path());
  }
};

TEST_F(OpenGenerated, StageStoreTakesExactly8500Values) {
  OpenText(RecordWithValues(5, 8500));
  EXPECT_TRUE(shell.messages.empty());
  EXPECT_EQ(viewer.Stage_Count, 6);
  EXPECT_EQ(viewer.Stage_Span[9], 8500);

  OpenText(RecordWithValues(5, 8502));
  EXPECT_EQ(shell.messages,
            std::vector<std::string>{"时效数据超出容量（最多8500个），请检查该文件数据及格式。"});
  ExpectResetLook();
}

TEST_F(OpenGenerated, MegabyteLineIsAFaultyHeaderLine) {
  OpenText(std::string(1 << 20, '9') +
           "\n8000\n1\nS1_S\nS1_E\nN0_S\n10\n3000\nN0_E\n"
           "S3_S\nS3_E\nC_S\na\n2000\n8000\n0\n2200\n410\n2210\n380\nt\nC_E\n");
  EXPECT_TRUE(shell.messages.empty());
  EXPECT_EQ(viewer.Memo_Notes.lines, std::vector<std::string>{"起始转速错误----已置为2000"});
}

}  // namespace
}  // namespace qta
