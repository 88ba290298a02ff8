// What qta-cli does with the files and the stream it writes: nothing is replaced that must not
// be, nothing is left half written, and output that cannot be written is a failure.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "report/png_size.h"
#include "support/cli_run.h"
#include "support/docx_reader.h"
#include "support/file_content.h"
#include "support/folder_content.h"
#include "support/record_file.h"
#include "support/scratch_dir.h"

extern char** environ;

namespace qta {
namespace {

namespace fs = std::filesystem;

using Args = std::vector<std::string>;

// Files written beyond 1 KiB fail as on a full disk (EFBIG); the program, not the shell, keeps the
// limit from ending it.
constexpr char kFullDisk[] = "ulimit -f 1;";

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
      // The record's own name is no report's name to begin with.
      {"rec.QTA", {}, 2, "must end in .docx or .pdf"},
      {"rec.QTA", {"--force"}, 2, "must end in .docx or .pdf"},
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

  const test::CliRun run = test::RunCli({"charts", kExample, dir.string(), "--force"});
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

  for (const Args& args : {Args{"charts", kExample, dir.string(), "--size", "300x200", "--force"},
                           Args{"report", kExample, report, "--force"},
                           Args{"report", kExample, (dir / "r.pdf").string()}}) {
    SCOPED_TRACE(args[0]);
    const test::CliRun run = test::RunCliAfter(kFullDisk, args);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_NE(run.err.find("文件超出大小限制"), std::string::npos) << run.err;
    EXPECT_EQ(test::FolderContent(dir), before);
  }
}

// An output only ever replaces a regular file (or a link): a FIFO or a device node by its name is
// refused, its kind named, with or without --force, and stays as it was.
TEST(CliFileOutputs, NeverReplaceWhatIsNoRegularFile) {
  test::ScratchDir scratch;
  const fs::path dir = scratch.Path();
  for (const char* folder : {"export", "charts"}) fs::create_directory(dir / folder);
  for (const fs::path& fifo :
       {dir / "x.docx", dir / "export" / "sweep_before.csv", dir / "charts" / "Chart_Work_0.png"}) {
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  }
  // A node of the null device of our own (never one of the system's), where we may make one.
  const bool have_device = mknod((dir / "null.docx").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
  const std::vector<std::string> before = test::FolderNames(dir);
  const struct {
    Args args;
    const char* refusal;
  } cases[] = {
      {{"report", kExample, (dir / "x.docx").string()}, "同名管道已存在"},
      {{"report", kExample, (dir / "x.docx").string(), "--force"}, "同名管道已存在"},
      {{"report", kExample, (dir / "null.docx").string(), "--force"}, "同名字符设备已存在"},
      {{"export", kExample, (dir / "export").string(), "--force"}, "同名管道已存在"},
      {{"charts", kExample, (dir / "charts").string(), "--force"}, "同名管道已存在"},
  };
  for (const auto& c : cases) {
    if (!have_device && c.args[2].ends_with("null.docx")) continue;
    SCOPED_TRACE(testing::PrintToString(c.args));
    const test::CliRun run = test::RunCli(c.args);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_NE(run.err.find(c.refusal), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("nothing written"), std::string::npos) << run.err;
  }
  EXPECT_EQ(test::FolderNames(dir), before);
  EXPECT_EQ(test::FolderNames(dir / "export"), std::vector<std::string>{"sweep_before.csv"});
  EXPECT_EQ(test::FolderNames(dir / "charts"), std::vector<std::string>{"Chart_Work_0.png"});
  EXPECT_TRUE(fs::is_fifo(dir / "x.docx"));
  if (have_device) {
    EXPECT_TRUE(fs::is_character_file(dir / "null.docx"));
  }
}

// charts keeps the rule of report and export: the record is never an output, an existing picture
// is replaced only with --force.
TEST(CliChartsOutput, NeverReplacesTheRecordNorAPictureWithoutForce) {
  test::ScratchDir scratch;
  const fs::path dir = scratch.Path() / "charts";
  fs::create_directory(dir);
  const fs::path record = dir / "Chart_Scan.png";  // the record under a picture's name
  fs::copy_file(kExample, record);
  std::ofstream(dir / "Chart_Check.png") << "earlier";
  const auto before = test::FolderContent(dir);
  const struct {
    Args options;
    const char* error;
  } cases[] = {{{}, "is the record itself"}, {{"--force"}, "is the record itself"}};
  for (const auto& c : cases) {
    Args args{"charts", record.string(), dir.string()};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const test::CliRun run = test::RunCli(args);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    EXPECT_EQ(test::FolderContent(dir), before);
  }
  fs::remove(record);
  const test::CliRun kept = test::RunCli({"charts", kExample, dir.string()});
  EXPECT_EQ(kept.exit_status, 1);
  EXPECT_NE(kept.err.find("Chart_Check.png: it exists (give --force"), std::string::npos)
      << kept.err;
  EXPECT_EQ(test::FolderNames(dir), std::vector<std::string>{"Chart_Check.png"});
  ASSERT_EQ(test::RunCli({"charts", kExample, dir.string(), "--force"}).exit_status, 0);
  EXPECT_TRUE(PngSize(test::FileContent(dir / "Chart_Check.png")).has_value());
}

// A report is written only under a name whose extension names its format, .docx or .pdf in any
// case: a Word document named out.png would mislead whoever opens it.
TEST(CliReportOutput, OnlyADocxOrPdfNameIsWritten) {
  test::ScratchDir scratch;
  for (const char* name :
       {"out.png", "out.txt", "out.doc", "out.odt", "out", "x.pdf ", "x.pdf.", ".pdf", "x.pdfx"}) {
    const test::CliRun run = test::RunCli({"report", kExample, (scratch.Path() / name).string()});
    EXPECT_EQ(run.exit_status, 2) << name;
    EXPECT_NE(run.err.find("must end in .docx or .pdf (in any case); nothing written"),
              std::string::npos)
        << name << ": " << run.err;
  }
  EXPECT_TRUE(fs::is_empty(scratch.Path()));
  for (const char* name : {"out.PDF", "out.Docx"}) {
    const test::CliRun run = test::RunCli({"report", kExample, (scratch.Path() / name).string()});
    EXPECT_EQ(run.exit_status, 0) << name << ": " << run.err;
  }
  EXPECT_TRUE(test::FileContent(scratch.Path() / "out.PDF").starts_with("%PDF"));
  EXPECT_TRUE(test::ReadZip((scratch.Path() / "out.Docx").string()).has_value());
}

// The entries of the folder named like this program's temporary files.
std::vector<std::string> Temporaries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".qta-") && name.ends_with(".tmp")) names.push_back(name);
  }
  return names;
}

// Runs the command, stops it the moment a temporary file of its shows in `folder` (or it ends),
// then sends it `signal`. Returns whether it was stopped while writing (a temporary file there),
// and its wait status.
std::pair<bool, int> InterruptWhileWriting(const Args& args, const fs::path& folder, int signal) {
  std::vector<std::string> command = {QTA_CLI};
  command.insert(command.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : command) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  pid_t pid = 0;
  EXPECT_EQ(::posix_spawn(&pid, QTA_CLI, &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  bool writing = false;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (fs::exists(folder) && !Temporaries(folder).empty()) {
      ::kill(pid, SIGSTOP);
      writing = !Temporaries(folder).empty();
      ::kill(pid, signal);
      ::kill(pid, SIGCONT);
      ::waitpid(pid, &status, 0);
      break;
    }
  }
  return {writing, status};
}

// Ctrl-C or a request to terminate while files are written ends the program as the signal says,
// with its temporary files removed, and a set of files whole or not there: the next run without
// --force then writes it.
TEST(CliFileOutputs, AnInterruptLeavesNoTemporaryFileAndNoHalfSet) {
  test::ScratchDir scratch;
  // A sweep of 300,000 points: writing its curve takes long enough to be caught at it.
  std::vector<std::string> sweep;
  for (int i = 0; i < 300000; ++i) {
    sweep.push_back(std::to_string(2000 + i / 50.0));
    sweep.push_back(std::to_string(100 + i % 300));
  }
  const test::RecordFile large(test::ExampleWith({test::Inserted(10, sweep)}));
  const struct {
    const char* name;
    Args args;
    int signal;
    std::vector<std::string> set;
  } cases[] = {
      {"export",
       {"export", large.Path(), (scratch.Path() / "curves").string()},
       SIGINT,
       {"stage_1.csv", "stage_2.csv", "sweep_after.csv", "sweep_before.csv"}},
      {"report",
       {"report", large.Path(), (scratch.Path() / "r" / "out.docx").string(), "--size",
        "4000x4000"},
       SIGTERM,
       {"out.docx"}},
  };
  for (const auto& c : cases) {
    const fs::path folder = fs::path(c.args[2]).extension().empty()
                                ? fs::path(c.args[2])
                                : fs::path(c.args[2]).parent_path();
    bool caught = false;
    for (int attempt = 0; attempt < 10 && !caught; ++attempt) {
      fs::remove_all(folder);
      if (c.args[0] == "report") fs::create_directories(folder);
      int status = 0;
      std::tie(caught, status) = InterruptWhileWriting(c.args, folder, c.signal);
      if (!caught) continue;
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << c.name << " " << status;
      EXPECT_EQ(Temporaries(folder), std::vector<std::string>{}) << c.name;
      const auto left = test::FolderContent(folder);
      EXPECT_TRUE(left.empty() || left.size() == c.set.size()) << c.name << ": " << left.size();
    }
    EXPECT_TRUE(caught) << c.name << " was never stopped while writing";
    const test::CliRun again = test::RunCli(c.args);
    EXPECT_EQ(again.exit_status, 0) << c.name << ": " << again.err;
    std::vector<std::string> written;
    for (const auto& [name, content] : test::FolderContent(folder)) written.push_back(name);
    EXPECT_EQ(written, c.set) << c.name;
  }
}

// export writes every curve or none: a disk that fills up at the last file leaves no new file,
// and with --force all the earlier files as they were.
TEST(CliExportOutput, AllFilesOrNone) {
  test::ScratchDir scratch;
  const fs::path dir = scratch.Path() / "curves";
  // A re-scan of 300 points makes the last file, sweep_after.csv, larger than the limit.
  std::vector<std::string> rescan;
  for (int i = 0; i < 300; ++i) {
    rescan.push_back(std::to_string(2300 + i));
    rescan.push_back("190");
  }
  const test::RecordFile large(test::ExampleWith({{5, "121"}, test::Inserted(36, rescan)}));

  const test::CliRun fresh = test::RunCliAfter(kFullDisk, {"export", large.Path(), dir.string()});
  EXPECT_EQ(fresh.exit_status, 1);
  EXPECT_NE(fresh.err.find("sweep_after.csv: 文件超出大小限制; nothing written"), std::string::npos)
      << fresh.err;
  EXPECT_TRUE(fs::is_empty(dir));

  ASSERT_EQ(test::RunCli({"export", kExample, dir.string()}).exit_status, 0);
  const auto before = test::FolderContent(dir);
  ASSERT_EQ(before.size(), 4u);
  const test::CliRun forced =
      test::RunCliAfter(kFullDisk, {"export", large.Path(), dir.string(), "--force"});
  EXPECT_EQ(forced.exit_status, 1);
  EXPECT_EQ(test::FolderContent(dir), before);
}

// Standard output that cannot be written is a failure told on standard error; a command that
// prints nothing does not mind a closed standard output.
TEST(CliStandardOutput, UnwritableOutputFailsWithTheReason) {
  test::ScratchDir scratch;
  const struct {
    Args args;
    std::string setup;
    int status;
    const char* error;
  } cases[] = {
      {{"dump", kExample}, "exec >/dev/full", 1, "No space left on device"},
      {{"dump", kExample}, "exec >&-", 1, "Bad file descriptor"},
      {{"charts", kExample, (scratch.Path() / "charts").string()}, "exec >&-", 0, ""},
      {{"dump", kExample}, "exec >/dev/null", 0, ""},
      {{"dump", kExample},
       "ulimit -f 1; exec >'" + (scratch.Path() / "dump.json").string() + "'",
       1,
       "File too large"},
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
