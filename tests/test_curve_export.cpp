/*
 * Checks how recorded curves leave the viewer as CSV text and file names. It covers the number
 * format of a single series, the four files made from the example record, names built from the
 * record's memo, how long names are shortened, and what qta-cli export writes and returns. The
 * fixture loads the example record into a viewer over a fake shell, and the expected CSV texts
 * elsewhere come from RecordCurveFiles of such a viewer.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "export/curve_csv.h"
#include "export/curve_export.h"
#include "record/open_command.h"
#include "report/output_names.h"
#include "support/cli_run.h"
#include "support/fake_shell.h"
#include "support/file_content.h"
#include "support/record_file.h"
#include "support/scratch_dir.h"
#include "system/utf8_check.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

namespace fs = std::filesystem;

constexpr char kBom[] = "\xEF\xBB\xBF";

// Numbers as the summary writes them: 15 significant digits, no trailing zeros, so the hundredths
// the instrument recorded read as such, not as the binary noise of their doubles.
TEST(CurveCsv, WritesEachPointRoundedTo15Digits) {
  Series series("s", SeriesKind::Line, clWindowText);
  // The points go in out of order, yet the expected text lists them by ascending x, so the file's
  // order does not follow the order of Add.
  for (const double x : {2000.0, 0.1, -0.5, 1e-7, 123456789012345678.0}) series.Add(x, x / 4);
  // Whatever the product 190 * 0.01 carries beyond 15 significant digits is rounded away, so the
  // point reads 1.9.
  series.Add(1, 190 * 0.01);
  EXPECT_EQ(CurveCsv(kSpeedCsvHeader, series),
            std::string(kBom) +
                "speed_rpm,acceleration_g\n"
                "-0.5,-0.125\n1E-7,2.5E-8\n0.1,0.025\n1,1.9\n"
                "2000,500\n1.23456789012346E17,3.08641972530864E16\n");
  EXPECT_EQ(CurveCsv(kTimeCsvHeader, Series("empty", SeriesKind::Line, clWindowText)),
            std::string(kBom) + "time_s,acceleration_g\n");
}

class ExampleCurves : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(OpenRecordFile(v, test::ExamplePath()).Loaded()); }
  test::FakeShell shell;
  Viewer v{shell};
};

TEST_F(ExampleCurves, RecordFilesHoldTheSweepsAndEveryStageAsCharted) {
  const std::vector<CurveFile> files = RecordCurveFiles(v);
  std::vector<std::string> names;
  for (const CurveFile& file : files) names.push_back(file.name);
  // Order: the sweep before aging, each stage by number, then the sweep after.
  EXPECT_EQ(names, (std::vector<std::string>{"sweep_before.csv", "stage_1.csv", "stage_2.csv",
                                             "sweep_after.csv"}));
  const std::string bom = kBom;
  EXPECT_EQ(files[0].csv, bom + "speed_rpm,acceleration_g\n2000,1.2\n2100,1.35\n2200,4.1\n");
  EXPECT_EQ(files[1].csv, bom + "time_s,acceleration_g\n0,1.5\n1,1.52\n2,1.49\n");
  EXPECT_EQ(files[2].csv, bom + "time_s,acceleration_g\n0,1.4\n1,1.38\n");
  EXPECT_EQ(files[3].csv, bom + "speed_rpm,acceleration_g\n2000,1.1\n2100,1.3\n2200,3.8\n");
}

TEST_F(ExampleCurves, ChartDataAndNamesFollowTheChartAndTheStageOnView) {
  // Chart_Check is charted from the same data as sweep_after.csv, and Chart_Work_0, before
  // Stage_Now changes, from that of stage_1.csv.
  EXPECT_EQ(ChartCurveCsv(v, v.Chart_Check), RecordCurveFiles(v)[3].csv);
  EXPECT_EQ(ChartCurveCsv(v, v.Chart_Work_0), RecordCurveFiles(v)[1].csv);
  EXPECT_EQ(ChartFileName(v, v.Chart_Scan, ".png"), "焊接支架_sweep_before.png");
  EXPECT_EQ(ChartFileName(v, v.Chart_Check, ".csv"), "焊接支架_sweep_after.csv");
  EXPECT_EQ(ChartFileName(v, v.Chart_Work_0, ".csv"), "焊接支架_stage_1.csv");
  EXPECT_EQ(ReportFileName(v, ".pdf"), "焊接支架时效报告_2008-06-18_1542.pdf");

  v.Memo.lines[1] = "构件名称：A/B: <1>?";
  v.Memo.lines[10] = "完成于 2008";  // the operator rewrote the completion line
  // Moving Stage_Now to the second stage makes Chart_Work_0 export as stage_2.
  v.Stage_Now = 1;
  EXPECT_EQ(ChartFileName(v, v.Chart_Work_0, ".png"), "A_B_ _1___stage_2.png");
  // With the completion line no longer in its expected form, the report name has no time suffix.
  EXPECT_EQ(ReportFileName(v, ".pdf"), "A_B_ _1__时效报告.pdf");
  // With an empty memo there is no component and so no prefix, only the curve or report name.
  v.Memo.lines.clear();
  EXPECT_EQ(ChartFileName(v, v.Chart_Scan, ".png"), "sweep_before.png");
  EXPECT_EQ(ReportFileName(v, ".pdf"), "时效报告.pdf");
}

// The names offered fit a folder (255 bytes): a long component's name is cut, at a character,
// and the curve, the completion time and the extension are kept.
TEST_F(ExampleCurves, NamesOfLongComponentsAreCutToFitAFolder) {
  std::string component;
  // 100 copies of a three-byte UTF-8 character make 300 bytes, more than a 255-byte name allows.
  for (int i = 0; i < 100; ++i) component += "焊";
  v.Memo.lines[1] = "构件名称：" + component;
  const struct {
    std::string name;
    std::string end;
  } cases[] = {
      {ReportFileName(v, ".pdf"), "焊时效报告_2008-06-18_1542.pdf"},
      {ChartFileName(v, v.Chart_Scan, ".png"), "焊_sweep_before.png"},
  };
  for (const auto& c : cases) {
    EXPECT_LE(c.name.size(), 255u) << c.name;
    // Cutting only between whole three-byte characters can leave up to 2 bytes unused, hence at
    // least 253.
    EXPECT_GE(c.name.size(), 253u) << c.name;
    EXPECT_TRUE(c.name.starts_with("焊焊")) << c.name;
    EXPECT_TRUE(c.name.ends_with(c.end)) << c.name;
    EXPECT_TRUE(IsValidUtf8(c.name)) << c.name;
  }
}

// qta-cli export: its exit status and what it leaves in the folder.
TEST(CliExport, WritesTheFourFilesAndReplacesNothingUnasked) {
  test::ScratchDir dir;
  const fs::path out = dir.Path() / "curves";
  // run prepends the export verb and returns only the command's exit status.
  const auto run = [&](std::vector<std::string> args) {
    args.insert(args.begin(), "export");
    return test::RunCli(args).exit_status;
  };
  const std::string example = test::ExamplePath();
  const std::string target = out.string();

  ASSERT_EQ(run({example, target}), 0);
  test::FakeShell shell;
  Viewer v{shell};
  OpenRecordFile(v, test::ExamplePath());
  for (const CurveFile& file : RecordCurveFiles(v)) {
    EXPECT_EQ(test::FileContent(out / file.name), file.csv) << file.name;
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 4);

  std::ofstream(out / "stage_2.csv") << "kept";
  // An existing file with one of the names makes the export fail with status 1 and leaves that
  // file as it was; with --force the same run replaces it.
  EXPECT_EQ(run({example, target}), 1);
  EXPECT_EQ(test::FileContent(out / "stage_2.csv"), "kept");
  EXPECT_EQ(run({example, target, "--force"}), 0);
  EXPECT_EQ(test::FileContent(out / "stage_2.csv"), RecordCurveFiles(v)[2].csv);

  // A record that itself carries one of the names is never written over.
  fs::copy_file(example, out / "sweep_after.csv", fs::copy_options::overwrite_existing);
  const std::string record = test::FileContent(out / "sweep_after.csv");
  EXPECT_EQ(run({(out / "sweep_after.csv").string(), target, "--force"}), 1);
  EXPECT_EQ(test::FileContent(out / "sweep_after.csv"), record);

  // A missing record fails with 1; a missing target or an extra argument is a usage error, 2.
  EXPECT_EQ(run({(dir.Path() / "missing.QTA").string(), target}), 1);
  EXPECT_EQ(run({example}), 2);
  EXPECT_EQ(run({example, target, "extra"}), 2);
}

}  // namespace
}  // namespace qta
