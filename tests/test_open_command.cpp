#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "record/open_command.h"
#include "tests/support/fake_shell.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

constexpr char kOpenFailed[] = "打开文件错误，请核对文件及文件名或路径......";

std::string DataFile(const std::string& name) { return std::string(QTA_TEST_DATA) + "/" + name; }
std::string Example() { return std::string(QTA_SAMPLES) + "/example.QTA"; }
// A fixture of tests/data, or the bundled example.
std::string FixturePath(const std::string& name) {
  return name == "example.QTA" ? Example() : DataFile(name);
}

std::vector<double> Xs(const Series& series) { return series.Xs(); }
std::vector<double> Ys(const Series& series) { return series.Ys(); }

class OpenCommand : public ::testing::Test {
 protected:
  void Open(const std::string& path) {
    shell.dialog_answer = path;
    Button1Click(viewer);
  }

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
  Open(Example());
  EXPECT_TRUE(shell.messages.empty());
  EXPECT_TRUE(viewer.Memo_Notes.lines.empty());
  EXPECT_FALSE(viewer.Image_Notes.visible);
  EXPECT_EQ(shell.dialog_filters,
            std::vector<std::string>{"记录文件(*.QTA)|*.QTA|全部类型(*.*)|*.*"});
  EXPECT_EQ(viewer.File_Name, Example());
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
  const char* file;
  std::vector<std::string> notes;
  double scan_min;
  double scan_max;
  int sweep_points;
  int rescan_points;
  int stage_count;
  std::vector<int> spans;  // Stage_Span of the stages read
  std::vector<double> work_data;
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.file; }

class OpenLoads : public OpenCommand, public ::testing::WithParamInterface<LoadCase> {};

const std::vector<double> kExampleBlocks{20,  3000, 0,    150, 2,   152, 4,
                                         149, 10,   3200, 0,   140, 2,   138};
const std::vector<double> kFirstBlock{20, 3000, 0, 150, 2, 152, 4, 149};

INSTANTIATE_TEST_SUITE_P(
    Files, OpenLoads,
    ::testing::Values(
        LoadCase{"example.QTA", {}, 2000, 8000, 3, 3, 3, {0, 8, 8, 14}, kExampleBlocks},
        LoadCase{"open_lf.QTA", {}, 2000, 8000, 3, 3, 3, {0, 8, 8, 14}, kExampleBlocks},
        LoadCase{"open_cr.QTA", {}, 2000, 8000, 3, 3, 3, {0, 8, 8, 14}, kExampleBlocks},
        LoadCase{"open_odd_stage_pairs.QTA",
                 {"第19行（时效数据1）错误----忽略处理"},
                 2000,
                 8000,
                 3,
                 3,
                 3,
                 {0, 6, 6, 12},
                 {20, 3000, 0, 150, 2, 152, 10, 3200, 0, 140, 2, 138}},
        LoadCase{"open_faulty_lines.QTA",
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
        LoadCase{"open_header_faulty.QTA",
                 {"终止转速错误----已置为8000", "起始转速错误----已置为2000",
                  "时效阶数数据错误----已置为0"},
                 2000,
                 8000,
                 3,
                 3,
                 2,
                 {0, 8},
                 kFirstBlock},
        LoadCase{"open_header_equal.QTA", {}, 3000, 3000, 3, 3, 3, {0, 8, 8, 14}, kExampleBlocks},
        LoadCase{
            "open_header_rounding.QTA", {}, 2001, 8000, 3, 3, 3, {0, 8, 8, 14}, kExampleBlocks},
        // 0 and 1 read only stage 0; the section of stage 1 is skipped as free lines.
        LoadCase{"open_stages_zero.QTA", {}, 2000, 8000, 3, 3, 2, {0, 8}, kFirstBlock},
        LoadCase{"open_stages_one.QTA", {}, 2000, 8000, 3, 3, 2, {0, 8}, kFirstBlock},
        // A negative count reads no stage; stage 0, which is still shown, gets an empty block.
        LoadCase{"open_stages_negative.QTA", {}, 2000, 8000, 3, 3, 0, {0, 0}, {}},
        LoadCase{"open_stages_lowest.QTA", {}, 2000, 8000, 3, 3, -2147483647, {0, 0}, {}},
        // Without its end marker stage 0 keeps nothing; stage 1 is found after N0_S.
        LoadCase{"open_stage_no_end.QTA",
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
  Open(FixturePath(c.file));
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

// Files that end the load with a message box over the reset view.
struct FailCase {
  const char* file;
  const char* message;
};

void PrintTo(const FailCase& c, std::ostream* os) { *os << c.file; }

class OpenFails : public OpenCommand, public ::testing::WithParamInterface<FailCase> {};

INSTANTIATE_TEST_SUITE_P(
    Files, OpenFails,
    ::testing::Values(
        FailCase{"open_empty.QTA", kOpenFailed}, FailCase{"open_two_lines.QTA", kOpenFailed},
        FailCase{"no_such_file.QTA", kOpenFailed}, FailCase{".", kOpenFailed},  // a directory
        FailCase{"open_marker_case.QTA", "数据文件错误[S1_S]，请检查该文件数据及格式。"},
        FailCase{"open_marker_blank.QTA", "数据文件错误[S1_S]，请检查该文件数据及格式。"},
        FailCase{"open_no_sweep_end.QTA", "数据文件错误[S1_E]，请检查该文件数据及格式。"},
        FailCase{"open_missing_stage.QTA", "数据文件错误N2_S，请检查该文件数据及格式。"},
        FailCase{"open_no_rescan_start.QTA", "数据文件错误[S3_S]，请检查该文件数据及格式。"},
        FailCase{"open_no_rescan_end.QTA", "数据文件错误[S3_E]，请检查该文件数据及格式。"},
        // The zero byte ends the text before the summary section.
        FailCase{"open_nul.QTA", "数据文件错误[C_S]，请检查该文件数据及格式。"},
        // The axis refuses a start above the end, an end below 0, and an end below the
        // default start.
        FailCase{"open_header_refused.QTA", kOpenFailed},
        FailCase{"open_header_negative_end.QTA", kOpenFailed},
        FailCase{"open_header_low_end.QTA", kOpenFailed},
        FailCase{"open_stage_speed_faulty.QTA", kOpenFailed},
        FailCase{"open_stage_time_negative.QTA", kOpenFailed},
        // A later stage's negative time would be refused by a click; the load refuses it.
        FailCase{"open_later_stage_time_negative.QTA", kOpenFailed},
        FailCase{"open_stages_six.QTA", "时效阶数超出范围（最多5阶），请检查该文件数据及格式。"},
        FailCase{"open_stages_huge.QTA", "时效阶数超出范围（最多5阶），请检查该文件数据及格式。"}));

TEST_P(OpenFails, ResetsThenShowsItsMessage) {
  const FailCase& c = GetParam();
  Open(Example());  // something on screen that the failure must clear
  // The message box shows over the empty view, not over a part of the file.
  shell.on_message = [this] { ExpectResetLook(); };
  Open(DataFile(c.file));
  EXPECT_EQ(shell.messages, std::vector<std::string>{c.message});
  EXPECT_EQ(shell.captions, std::vector<std::string>{"通知 "});
  EXPECT_EQ(viewer.File_Name, DataFile(c.file));
  ExpectResetLook();
}

TEST_F(OpenCommand, CancelledDialogLeavesTheResetLook) {
  Open(Example());
  shell.dialog_answer.reset();
  Button1Click(viewer);
  EXPECT_TRUE(shell.messages.empty());
  EXPECT_EQ(viewer.File_Name, Example());
  ExpectResetLook();
}

// A stage without a block shows as time 0 and speed 0, never as values of an earlier file.
TEST_F(OpenCommand, StageWithoutBlockShowsNothingOfAnEarlierFile) {
  for (const char* file : {"open_stage_no_end.QTA", "open_stages_negative.QTA"}) {
    Open(Example());
    Open(DataFile(file));
    EXPECT_EQ(viewer.Label_Time.text, "时效时间：0分钟") << file;
    EXPECT_EQ(viewer.Label_Sv.text, "时效转速：0 rpm") << file;
    EXPECT_EQ(viewer.Series20.Count(), 0) << file;
    EXPECT_EQ(viewer.Chart_Work_0.bottom.Maximum(), 0) << file;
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
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("qta_open_" + std::to_string(::getpid()) + ".QTA"))
                                 .string();
    std::ofstream(path, std::ios::binary) << text;
    Open(path);
    std::filesystem::remove(path);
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
