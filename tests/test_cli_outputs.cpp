// What qta-cli does with the files and the stream it writes: nothing is replaced that must not
// be, nothing is left half written, and output that cannot be written is a failure.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "report/png_size.h"
#include "support/cli_run.h"
#include "support/docx_reader.h"
#include "support/file_content.h"
#include "support/folder_content.h"
#include "support/record_file.h"
#include "support/scratch_dir.h"

namespace qta {
namespace {

namespace fs = std::filesystem;

using Args = std::vector<std::string>;

// Files written beyond 1 KiB fail as on a full disk (EFBIG) instead of ending the process.
constexpr char kFullDisk[] = "trap '' XFSZ; ulimit -f 1;";

const std::string kExample = test::ExamplePath();

TEST(CliReportOutput, NeverReplacesTheRecordNorAFileWithoutForce) {
  test::ScratchDir scratch;
  const fs::path folder = scratch.Path() / "files";
  const fs::path record = folder / "rec.QTA";
  const fs::path earlier = folder / "earlier.docx";
  const struct {
    std::string out;  // the output named, in `folder`
    Args options;
    int status;
    const char* error;  // part of what standard error says
  } cases[] = {
      {"rec.QTA", {}, 1, "is the record itself"},
      {"rec.QTA", {"--force"}, 1, "is the record itself"},
      {"link.docx", {"--force"}, 1, "is the record itself"},      // a link to the record
      {"hardlink.docx", {"--force"}, 1, "is the record itself"},  // the record's other name
      {"earlier.docx", {}, 1, "--force"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.out + " " + testing::PrintToString(c.options));
    fs::remove_all(folder);
    fs::create_directory(folder);
    fs::copy_file(kExample, record);
    fs::create_symlink("rec.QTA", folder / "link.docx");
    fs::create_hard_link(record, folder / "hardlink.docx");
    std::ofstream(earlier) << "earlier";
    const auto before = test::FolderContent(folder);

    Args args{"report", record.string(), (folder / c.out).string()};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const test::CliRun run = test::RunCli(args);
    EXPECT_EQ(run.exit_status, c.status);
    EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    EXPECT_EQ(test::FolderContent(folder), before) << "nothing written";
  }

  // --force replaces a file that is not the record.
  const test::CliRun forced =
      test::RunCli({"report", record.string(), earlier.string(), "--force"});
  EXPECT_EQ(forced.exit_status, 0) << forced.err;
  EXPECT_TRUE(test::ReadZip(earlier.string()).has_value());
  EXPECT_EQ(test::FileContent(record), test::FileContent(kExample));
}

TEST(CliChartsOutput, ALinkInTheFolderIsReplacedNotWrittenThrough) {
  test::ScratchDir scratch;
  const fs::path dir = scratch.Path() / "charts";
  fs::create_directory(dir);
  std::ofstream(scratch.Path() / "precious.txt") << "precious";
  fs::create_symlink(scratch.Path() / "precious.txt", dir / "Chart_Scan.png");

  const test::CliRun run = test::RunCli({"charts", kExample, dir.string()});
  ASSERT_EQ(run.exit_status, 0) << run.err;
  EXPECT_EQ(test::FileContent(scratch.Path() / "precious.txt"), "precious");
  EXPECT_FALSE(fs::is_symlink(dir / "Chart_Scan.png"));
  EXPECT_TRUE(PngSize(test::FileContent(dir / "Chart_Scan.png")).has_value());
}

// On a full disk charts and report fail with the reason and leave the files that were there as
// they were: no truncated picture, no half-written document, no temporary file.
TEST(CliFileOutputs, FullDiskFailsWithTheReasonAndKeepsTheEarlierFiles) {
  test::ScratchDir scratch;
  const fs::path dir = scratch.Path() / "out";
  const std::string report = (dir / "r.docx").string();
  ASSERT_EQ(test::RunCli({"charts", kExample, dir.string()}).exit_status, 0);
  ASSERT_EQ(test::RunCli({"report", kExample, report}).exit_status, 0);
  const auto before = test::FolderContent(dir);

  for (const Args& args : {Args{"charts", kExample, dir.string(), "--size", "300x200"},
                           Args{"report", kExample, report, "--force"}}) {
    SCOPED_TRACE(args[0]);
    const test::CliRun run = test::RunCliAfter(kFullDisk, args);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_NE(run.err.find("File too large"), std::string::npos) << run.err;
    EXPECT_EQ(test::FolderContent(dir), before);
  }
}

// Standard output that cannot be written is a failure told on standard error; a command that
// prints nothing does not mind a closed standard output.
TEST(CliStandardOutput, UnwritableOutputFailsWithTheReason) {
  test::ScratchDir scratch;
  const struct {
    Args args;
    const char* setup;
    int status;
    const char* error;
  } cases[] = {
      {{"dump", kExample}, "exec >/dev/full", 1, "No space left on device"},
      {{"dump", kExample}, "exec >&-", 1, "Bad file descriptor"},
      {{"charts", kExample, (scratch.Path() / "charts").string()}, "exec >&-", 0, ""},
      {{"dump", kExample}, "exec >/dev/null", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " after " + c.setup);
    const test::CliRun run = test::RunCliAfter(c.setup, c.args);
    EXPECT_EQ(run.exit_status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    if (c.status != 0) {
      EXPECT_NE(run.err.find("could not be written"), std::string::npos) << run.err;
    }
  }
}

}  // namespace
}  // namespace qta
