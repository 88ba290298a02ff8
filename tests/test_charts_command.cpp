/*
 * Tests for the qta-cli charts command, run through test::RunCli on the example record inside a
 * scratch folder. The first test checks that each of three named PNG files comes out at the
 * default 640x400 or at the size given with --size. The second runs a table of bad arguments and
 * failing paths and expects status 2 for usage and size errors and 1 for records or folders that
 * cannot be read or made. It also checks that no output is left behind. The last test runs as the
 * user nobody to see a permission refusal reported, and skips where that cannot be done.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/cli_run.h"
#include "support/record_file.h"
#include "support/scratch_dir.h"

namespace qta {
namespace {

using Args = std::vector<std::string>;

TEST(ChartsCommand, WritesTheThreeChartsAtTheGivenSize) {
  struct Row {
    Args size_option;
    QSize size;
  };
  // The first row passes no --size, so 640x400 is the default each picture must have. The last row
  // is the smallest accepted size: 159x100 and 160x99 are refused in the failure table.
  for (const Row& row : {Row{{}, QSize(640, 400)}, Row{{"--size", "320x200"}, QSize(320, 200)},
                         Row{{"--size", "160x100"}, QSize(160, 100)}}) {
    test::ScratchDir scratch;
    const std::filesystem::path out = scratch.Path() / "out";  // made where missing
    Args args{"charts", test::ExamplePath(), out.string()};
    // Options go after the record and the output folder.
    args.insert(args.end(), row.size_option.begin(), row.size_option.end());
    const test::CliRun run = test::RunCli(args);
    ASSERT_EQ(run.exit_status, 0) << run.err;
    for (const char* name : {"Chart_Scan.png", "Chart_Work_0.png", "Chart_Check.png"}) {
      // A picture that is missing or unreadable loads as a null image of size 0x0, so it fails the
      // size check rather than the test crashing.
      const QImage image(QString::fromStdString((out / name).string()));
      EXPECT_EQ(image.size(), row.size) << name << " " << testing::PrintToString(row.size_option);
    }
  }
}

TEST(ChartsCommand, WrongArgumentsAndFailures) {
  test::ScratchDir scratch;
  const std::string sample = test::ExamplePath();
  const std::string out = (scratch.Path() / "out").string();
  { std::ofstream blocker(scratch.Path() / "file"); }
  // The plain file named "file" stands where the last two rows need a folder. Used as the output,
  // it cannot be made into a folder. A path below it fails with Not a directory.
  struct Row {
    Args args;
    int status;
    const char* error;  // part of what standard error says
  };
  // Width and height must each lie within 160 to 4000, and the report command checks the same
  // bounds. For example, 4001x400 and 5800x5800 both exit with 2.
  const Row rows[] = {
      {{"charts", sample}, 2, "usage"},
      {{"charts", sample, out, "extra"}, 2, "usage"},
      {{"charts", sample, out, "--size"}, 2, "--size"},
      {{"charts", sample, out, "--size", "0x200"}, 2, "--size"},
      {{"charts", sample, out, "--size", "640by400"}, 2, "--size"},
      {{"charts", sample, out, "--size", "99999x400"}, 2, "--size"},
      // Pictures too large to be drawn in full, or too small to be read.
      {{"charts", sample, out, "--size", "5800x5800"}, 2, "from 160x100 to 4000x4000"},
      {{"charts", sample, out, "--size", "4001x400"}, 2, "--size"},
      {{"charts", sample, out, "--size", "159x100"}, 2, "--size"},
      {{"charts", sample, out, "--size", "160x99"}, 2, "--size"},
      {{"charts", sample, out, "--size", "+320x200"}, 2, "--size"},
      {{"report", sample, out + ".pdf", "--size", "5800x5800"}, 2, "from 160x100 to 4000x4000"},
      {{"report", sample, out + ".docx", "--size", "100x100"}, 2, "--size"},
      {{"charts", (scratch.Path() / "missing.QTA").string(), out}, 1, "打开文件错误"},
      {{"charts", sample, (scratch.Path() / "file").string()}, 1, "cannot make the folder"},
      {{"charts", sample, (scratch.Path() / "file" / "sub").string()}, 1, "Not a directory"},
  };
  for (const Row& row : rows) {
    const test::CliRun run = test::RunCli(row.args);
    const std::string shown = testing::PrintToString(row.args);
    EXPECT_EQ(run.exit_status, row.status) << shown;
    EXPECT_NE(run.err.find(row.error), std::string::npos) << shown << "\n" << run.err;
  }
  // Every row fails, so even runs that get past the argument checks must leave no output behind.
  EXPECT_FALSE(std::filesystem::exists(out)) << "nothing written on failure";
  EXPECT_FALSE(std::filesystem::exists(out + ".pdf"));
  EXPECT_FALSE(std::filesystem::exists(out + ".docx"));
}

// A folder that charts may not make is told with the reason (run as an unprivileged user: root
// may make any).
TEST(ChartsCommand, FolderItMayNotMakeIsTold) {
  if (!test::CanRunAsNobody())
    GTEST_SKIP() << "does not apply: the refusal needs an unprivileged user, and only root can "
                    "run qta-cli as the user nobody";
  test::ScratchDir scratch;
  // The record where the user may read it, whatever the checkout's folders allow; the folder the
  // pictures would go into may be entered but not written.
  namespace fs = std::filesystem;
  const fs::path record = scratch.Path() / "r.QTA";
  { std::ofstream(record, std::ios::binary) << test::ExampleText({}); }
  // Others may read the record and may enter the scratch folder but not write to it. So nobody can
  // read r.QTA but cannot create out beside it.
  fs::permissions(record, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(scratch.Path(),
                  fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  const fs::path out = scratch.Path() / "out";
  const test::CliRun run = test::RunCliAsNobody({"charts", record.string(), out.string()});
  EXPECT_EQ(run.exit_status, 1);
  // The message names the folder and gives the system's reason for the refusal.
  EXPECT_NE(run.err.find("cannot make the folder " + out.string() + ": Permission denied"),
            std::string::npos)
      << run.err;
}

}  // namespace
}  // namespace qta
