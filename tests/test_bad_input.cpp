// What the operator sees for records that are broken, odd or huge: the window's texts and
// messages after the Open command, never a crash.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "record/open_command.h"
#include "tests/support/fake_shell.h"
#include "tests/support/record_file.h"
#include "tests/support/scratch_dir.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

constexpr char kOpenFailed[] = "打开文件错误，请核对文件及文件名或路径......";
constexpr char kSummary[] =
    "C_S\n焊接支架\n2000\n8000\n0\n2200\n410\n2210\n380\n2008-06-18 15:42\nC_E\n";
constexpr char kOneStage[] = "N0_S\n20\n3000\n0\n150\nN0_E\n";

class BadInput : public ::testing::Test {
 protected:
  // Writes the bytes as a record in a scratch folder and opens it.
  void OpenBytes(const std::string& bytes, const std::string& name = "record.QTA") {
    const std::filesystem::path path = scratch.Path() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    loaded_ = OpenRecordFile(viewer, path.string()).Loaded();
  }
  // A record around its sweep and re-scan lines, one stage and the summary.
  void OpenSweep(const std::string& header, const std::string& sweep_lines,
                 const std::string& summary = kSummary) {
    OpenBytes(header + "S1_S\n" + sweep_lines + "S1_E\n" + kOneStage + "S3_S\nS3_E\n" + summary);
  }
  bool Loaded() const { return loaded_; }

  test::ScratchDir scratch;
  test::FakeShell shell;
  Viewer viewer{shell};

 private:
  bool loaded_ = false;
};

TEST_F(BadInput, UndecodableBytesInTheComponentNameShowAsReplacementCharacters) {
  // \x81\x20 is no GBK character, \xC3\x28 no UTF-8 sequence: the name keeps what decodes.
  OpenSweep("2000\n8000\n1\n", "",
            "C_S\nA\x81\x20"
            "B\xC3\x28\n2000\n8000\n0\n2200\n410\n2210\n380\nt\nC_E\n");
  ASSERT_TRUE(Loaded());
  const std::string name = viewer.Memo.Line(1);
  EXPECT_EQ(name.rfind("构件名称：A", 0), 0u) << name;
  EXPECT_NE(name.find("\xEF\xBF\xBD"), std::string::npos) << name;  // U+FFFD
  EXPECT_TRUE(shell.messages.empty());
}

TEST_F(BadInput, ControlCharactersInFreeTextAreKeptAsWritten) {
  OpenSweep("2000\n8000\n1\n", "",
            "C_S\nA\x01\x07\tB\n2000\n8000\n0\n2200\n410\n2210\n380\n\x1b[0m\nC_E\n");
  ASSERT_TRUE(Loaded());
  EXPECT_EQ(viewer.Memo.Line(1), "构件名称：A\x01\x07\tB");
  EXPECT_EQ(viewer.Memo.lines.back(), "本次时效完成时间：\x1b[0m");
}

TEST_F(BadInput, TenMegabyteLineInTheSweepIsOneFaultyLine) {
  OpenSweep("2000\n8000\n1\n", "2100\n" + std::string(10 << 20, '7') + "x\n2200\n410\n");
  ASSERT_TRUE(Loaded());
  EXPECT_EQ(viewer.Memo_Notes.lines, std::vector<std::string>{"第5行（扫频数据）错误----忽略处理"});
  EXPECT_EQ(viewer.Series1.Count(), 1);
}

TEST_F(BadInput, FiveMillionLinesLoad) {
  std::string sweep;
  sweep.reserve(5'000'000 * 2);
  for (int i = 0; i < 2'500'000; ++i) sweep += "5\n1\n";
  OpenSweep("2000\n8000\n1\n", sweep);
  ASSERT_TRUE(Loaded());
  EXPECT_EQ(viewer.Series1.Count(), 2'500'000);
}

// The start speed (line 0) at the edges of the rounding rule: the whole number is the low 32 bits
// of the rounded value, and a text that does not round into 64 bits is no number.
struct StartSpeedCase {
  const char* line0;
  double axis_minimum;  // NaN: the load ends with the general failure message
  bool noted;
};

TEST_F(BadInput, StartSpeedAtTheEdgesOfTheRoundingRule) {
  const StartSpeedCase cases[] = {
      {"2147483648", -2147483648.0, false},  // low 32 bits of 2^31
      {"-2147483649", NAN, false},           // low 32 bits 2147483647 lie above the end speed
      {"9.3E18", 2000, true},                // beyond 64 bits: defaulted with its note
      {"1E300", 2000, true},
      {"-0", 0, false},
      {"0.5", 0, false},  // halves go to the even neighbour
      {"1.5", 2, false},
  };
  for (const StartSpeedCase& c : cases) {
    shell.messages.clear();
    OpenSweep(std::string(c.line0) + "\n8000\n1\n", "");
    if (std::isnan(c.axis_minimum)) {
      ASSERT_EQ(shell.messages.size(), 1u) << c.line0;
      EXPECT_TRUE(shell.messages[0].starts_with(kOpenFailed)) << c.line0;
      EXPECT_TRUE(shell.messages[0].ends_with("大于终止转速8000")) << shell.messages[0];
      EXPECT_FALSE(Loaded()) << c.line0;
      continue;
    }
    ASSERT_TRUE(Loaded()) << c.line0;
    EXPECT_EQ(viewer.Chart_Scan.bottom.Minimum(), c.axis_minimum) << c.line0;
    EXPECT_EQ(viewer.Chart_Check.bottom.Minimum(), c.axis_minimum) << c.line0;
    EXPECT_EQ(!viewer.Memo_Notes.lines.empty(), c.noted) << c.line0;
  }
}

// Four stages whose blocks fill the store exactly, and a fifth whose time would be value 8501.
TEST_F(BadInput, TheValueAfterAFullStoreEndsTheLoad) {
  auto stage = [](int k, int values) {
    std::string text = "N" + std::to_string(k) + "_S\n10\n3000\n";
    for (int i = 2; i < values; i += 2) text += "2\n150\n";
    return text + "N" + std::to_string(k) + "_E\n";
  };
  const std::string full = stage(0, 2126) + stage(1, 2126) + stage(2, 2124) + stage(3, 2124);
  OpenBytes("2000\n8000\n4\nS1_S\nS1_E\n" + full + "S3_S\nS3_E\n" + kSummary);
  ASSERT_TRUE(Loaded());
  EXPECT_EQ(viewer.Stage_Span[7], 8500);

  OpenBytes("2000\n8000\n5\nS1_S\nS1_E\n" + full + "N4_S\n10\n3000\nN4_E\nS3_S\nS3_E\n" + kSummary);
  EXPECT_EQ(shell.messages,
            std::vector<std::string>{"时效数据超出容量（最多8500个），请检查该文件数据及格式。"});
  EXPECT_FALSE(Loaded());
}

TEST_F(BadInput, MoreThanFiveStagesEndTheLoad) {
  OpenSweep("2000\n8000\n6\n", "");
  EXPECT_EQ(shell.messages,
            std::vector<std::string>{"时效阶数超出范围（最多5阶），请检查该文件数据及格式。"});
  EXPECT_EQ(viewer.Stage_Count, 0);
}

// With every section empty, the stage's time is its end marker (defaulted with a note) and its
// speed the re-scan's start marker, which is no number.
TEST_F(BadInput, RecordWithEverySectionEmptyGivesTheGeneralMessage) {
  OpenBytes("2000\n8000\n1\nS1_S\nS1_E\nN0_S\nN0_E\nS3_S\nS3_E\nC_S\nC_E\n");
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_TRUE(shell.messages[0].starts_with(kOpenFailed));
  EXPECT_TRUE(shell.messages[0].ends_with("\n原因：第7行：时效转速“S3_S”不是数字"))
      << shell.messages[0];
  EXPECT_TRUE(viewer.Memo_Notes.lines.empty());
  EXPECT_EQ(viewer.Memo.lines, std::vector<std::string>{"时效小结："});
}

TEST_F(BadInput, PathWithSpacesAndChineseCharactersLoads) {
  OpenBytes(test::ExampleText({}), "焊接 支架 记录.QTA");
  ASSERT_TRUE(Loaded());
  EXPECT_EQ(viewer.Caption,
            "QTA-50 时效文件查看器 " + (scratch.Path() / "焊接 支架 记录.QTA").string());
  EXPECT_EQ(viewer.Series1.Count(), 3);
}

// A dialog that answers with a file which is gone before the viewer reads it.
class VanishingFileShell : public test::FakeShell {
 public:
  std::optional<std::string> ShowOpenDialog(const std::string& filter) override {
    std::optional<std::string> chosen = FakeShell::ShowOpenDialog(filter);
    if (chosen) std::filesystem::remove(*chosen);
    return chosen;
  }
};

TEST(BadInputFile, FileRemovedBetweenTheDialogAndTheReadGivesTheGeneralMessage) {
  test::ScratchDir scratch;
  const std::filesystem::path path = scratch.Path() / "gone.QTA";
  std::filesystem::copy_file(test::ExamplePath(), path);
  VanishingFileShell shell;
  shell.dialog_answer = path.string();
  Viewer viewer(shell);
  Button1Click(viewer);
  EXPECT_EQ(shell.messages, std::vector<std::string>{std::string(kOpenFailed) + "\n文件：" +
                                                     path.string() + "\n原因：文件不存在"});
  EXPECT_EQ(viewer.File_Name, path.string());
  EXPECT_EQ(viewer.Caption, kViewerTitle);
}

}  // namespace
}  // namespace qta
