// What qta-cli does with the files and the stream it writes: nothing is replaced that must not
// be, nothing is left half written, and output that cannot be written is a failure.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "report/png_size.h"
#include "support/docx_reader.h"
#include "support/folder_content.h"
#include "support/scratch_dir.h"

namespace qta {
namespace {

namespace fs = std::filesystem;

struct CliRun {
  int status = -1;
  std::string errors;
};

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// qta-cli run by the shell after `setup` (limits, traps), with standard output sent where
// `out` says (a shell redirection).
CliRun RunCli(const test::ScratchDir& scratch, const std::string& arguments,
              const std::string& setup = "", const std::string& out = ">/dev/null") {
  const fs::path errors = scratch.Path() / "stderr.txt";
  const std::string script =
      setup + " exec '" + QTA_CLI + "' " + arguments + " " + out + " 2>" + Quoted(errors);
  const std::string command = "QT_QPA_PLATFORM=offscreen bash -c \"" + script + "\"";
  const int raw = std::system(command.c_str());
  CliRun run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, test::FileBytes(errors)};
  fs::remove(errors);
  return run;
}

// Files written beyond 1 KiB fail as on a full disk (EFBIG) instead of ending the process.
constexpr char kFullDisk[] = "trap '' XFSZ; ulimit -f 1;";

const fs::path kExample = fs::path(QTA_SAMPLES) / "example.QTA";

TEST(CliReportOutput, NeverReplacesTheRecordNorAFileWithoutForce) {
  test::ScratchDir scratch;
  const fs::path folder = scratch.Path() / "files";
  const fs::path record = folder / "rec.QTA";
  const fs::path earlier = folder / "earlier.docx";
  const struct {
    std::string out;  // the output named, in `folder`
    std::string options;
    int status;
    const char* error;  // part of what standard error says
  } cases[] = {
      {"rec.QTA", "", 1, "is the record itself"},
      {"rec.QTA", "--force", 1, "is the record itself"},
      {"link.docx", "--force", 1, "is the record itself"},      // a link to the record
      {"hardlink.docx", "--force", 1, "is the record itself"},  // the record's other name
      {"earlier.docx", "", 1, "--force"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.out + " " + c.options);
    fs::remove_all(folder);
    fs::create_directory(folder);
    fs::copy_file(kExample, record);
    fs::create_symlink("rec.QTA", folder / "link.docx");
    fs::create_hard_link(record, folder / "hardlink.docx");
    std::ofstream(earlier) << "earlier";
    const auto before = test::FolderContent(folder);

    const CliRun run = RunCli(
        scratch, "report " + Quoted(record) + " " + Quoted(folder / c.out) + " " + c.options);
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.errors.find(c.error), std::string::npos) << run.errors;
    EXPECT_EQ(test::FolderContent(folder), before) << "nothing written";
  }

  // --force replaces a file that is not the record.
  const CliRun forced =
      RunCli(scratch, "report " + Quoted(record) + " " + Quoted(earlier) + " --force");
  EXPECT_EQ(forced.status, 0) << forced.errors;
  EXPECT_TRUE(test::ReadZip(earlier.string()).has_value());
  EXPECT_EQ(test::FileBytes(record), test::FileBytes(kExample));
}

TEST(CliChartsOutput, ALinkInTheFolderIsReplacedNotWrittenThrough) {
  test::ScratchDir scratch;
  const fs::path dir = scratch.Path() / "charts";
  fs::create_directory(dir);
  std::ofstream(scratch.Path() / "precious.txt") << "precious";
  fs::create_symlink(scratch.Path() / "precious.txt", dir / "Chart_Scan.png");

  const CliRun run = RunCli(scratch, "charts " + Quoted(kExample) + " " + Quoted(dir));
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(test::FileBytes(scratch.Path() / "precious.txt"), "precious");
  EXPECT_FALSE(fs::is_symlink(dir / "Chart_Scan.png"));
  EXPECT_TRUE(PngSize(test::FileBytes(dir / "Chart_Scan.png")).has_value());
}

// On a full disk charts and report fail with the reason and leave the files that were there as
// they were: no truncated picture, no half-written document, no temporary file.
TEST(CliFileOutputs, FullDiskFailsWithTheReasonAndKeepsTheEarlierFiles) {
  test::ScratchDir scratch;
  const fs::path dir = scratch.Path() / "out";
  ASSERT_EQ(RunCli(scratch, "charts " + Quoted(kExample) + " " + Quoted(dir)).status, 0);
  ASSERT_EQ(RunCli(scratch, "report " + Quoted(kExample) + " " + Quoted(dir / "r.docx")).status, 0);
  const auto before = test::FolderContent(dir);

  for (const std::string& arguments :
       {"charts " + Quoted(kExample) + " " + Quoted(dir) + " --size 300x200",
        "report " + Quoted(kExample) + " " + Quoted(dir / "r.docx") + " --force"}) {
    const CliRun run = RunCli(scratch, arguments, kFullDisk);
    EXPECT_EQ(run.status, 1) << arguments;
    EXPECT_NE(run.errors.find("File too large"), std::string::npos) << arguments << run.errors;
    EXPECT_EQ(test::FolderContent(dir), before) << arguments;
  }
}

// Standard output that cannot be written is a failure told on standard error; a command that
// prints nothing does not mind a closed standard output.
TEST(CliStandardOutput, UnwritableOutputFailsWithTheReason) {
  test::ScratchDir scratch;
  const struct {
    std::string arguments;
    std::string out;
    int status;
    const char* error;
  } cases[] = {
      {"dump " + Quoted(kExample), ">/dev/full", 1, "No space left on device"},
      {"dump " + Quoted(kExample), ">&-", 1, "Bad file descriptor"},
      {"charts " + Quoted(kExample) + " " + Quoted(scratch.Path() / "charts"), ">&-", 0, ""},
      {"dump " + Quoted(kExample), ">/dev/null", 0, ""},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCli(scratch, c.arguments, "", c.out);
    EXPECT_EQ(run.status, c.status) << c.arguments << " " << c.out << "\n" << run.errors;
    EXPECT_NE(run.errors.find(c.error), std::string::npos) << c.arguments << " " << c.out;
    if (c.status != 0) {
      EXPECT_NE(run.errors.find("could not be written"), std::string::npos) << run.errors;
    }
  }
}

}  // namespace
}  // namespace qta
