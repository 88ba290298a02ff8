// qta-cli batch over a folder of good, broken and nested records: the reports, the summary table
// and the exit status, the same with one worker and with two, and what an interrupt leaves.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/cli_run.h"
#include "tests/support/record_file.h"
#include "tests/support/scratch_dir.h"

extern char** environ;

namespace qta {
namespace {

namespace fs = std::filesystem;
using test::RunCli;

constexpr char kHeader[] =
    "\xEF\xBB\xBF"
    "path,loaded,message,component,sweep_from_rpm,sweep_to_rpm,stages,resonance_before_rpm,"
    "peak_before_g,resonance_after_rpm,peak_after_g,shift_rpm,acceleration_change_g,"
    "completion_time";
constexpr char kExampleColumns[] =
    "true,,焊接支架,2000,8000,2,2200,4.1,2210,3.8,10,-0.3,2008-06-18 15:42";

void Write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string Read(const fs::path& path) {
  std::ostringstream content;
  content << std::ifstream(path, std::ios::binary).rdbuf();
  return content.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Every file under the folder, relative to it.
std::set<std::string> FilesUnder(const fs::path& dir) {
  std::set<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (entry.is_regular_file()) files.insert(entry.path().lexically_relative(dir).string());
  }
  return files;
}

bool IsWholeZip(const fs::path& path) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (archive == nullptr) return false;
  zip_discard(archive);
  return true;
}

class CliBatch : public ::testing::Test {
 protected:
  CliBatch() {
    const std::string example = test::ExampleText({});
    Write(In() / "a/b/x.QTA", example);
    Write(In() / "a/y.qta", example);
    Write(In() / "c/no_sweep_end.QTA", test::ExampleText({test::Removed(10)}));
    Write(In() / "c/garbage.QTA", "garbage\n");
    Write(In() / "c/notes.txt", "not a record");
    fs::create_directory_symlink(In() / "a", In() / "link_to_a");
  }
  fs::path In() const { return scratch.Path() / "in"; }
  fs::path Out(const char* name) const { return scratch.Path() / name; }

  test::ScratchDir scratch;
};

TEST_F(CliBatch, ReportsAndSummaryInPathOrderWhateverTheWorkers) {
  const test::CliRun one = RunCli({"batch", In(), Out("one"), "--jobs", "1"});
  const test::CliRun two = RunCli({"batch", In(), Out("two"), "--jobs", "2"});
  EXPECT_EQ(one.exit_status, 1) << one.err;  // two records did not load
  EXPECT_EQ(two.exit_status, 1) << two.err;

  const std::string summary = Read(Out("one") / "summary.csv");
  EXPECT_EQ(summary, Read(Out("two") / "summary.csv"));
  EXPECT_EQ(FilesUnder(Out("one")), FilesUnder(Out("two")));
  EXPECT_EQ(FilesUnder(Out("one")),
            (std::set<std::string>{"a/b/x.docx", "a/y.docx", "summary.csv"}));
  EXPECT_TRUE(IsWholeZip(Out("two") / "a/b/x.docx"));

  const std::vector<std::string> lines = Lines(summary);
  ASSERT_EQ(lines.size(), 5u) << summary;
  EXPECT_EQ(lines[0], kHeader);
  EXPECT_EQ(lines[1], std::string("a/b/x.QTA,") + kExampleColumns);
  EXPECT_EQ(lines[2], std::string("a/y.qta,") + kExampleColumns);
  EXPECT_EQ(lines[3].rfind("c/garbage.QTA,false,打开文件错误，请核对文件及文件名或路径......（", 0),
            0u)
      << lines[3];
  EXPECT_EQ(lines[4],
            "c/no_sweep_end.QTA,false,数据文件错误[S1_E]，请检查该文件数据及格式。,,,,,,,,,,,");
}

TEST_F(CliBatch, ExistingReportsAreKeptUnlessForced) {
  fs::remove_all(In() / "c");
  ASSERT_EQ(RunCli({"batch", In(), Out("out")}).exit_status, 0);
  Write(Out("out") / "a/y.docx", "the operator's own file");

  const test::CliRun again = RunCli({"batch", In(), Out("out")});
  EXPECT_EQ(again.exit_status, 1);
  EXPECT_EQ(Read(Out("out") / "a/y.docx"), "the operator's own file");
  const std::vector<std::string> lines = Lines(Read(Out("out") / "summary.csv"));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[2].find("报告文件已存在，未覆盖："), std::string::npos) << lines[2];

  EXPECT_EQ(RunCli({"batch", In(), Out("out"), "--force"}).exit_status, 0);
  EXPECT_TRUE(IsWholeZip(Out("out") / "a/y.docx"));
}

TEST_F(CliBatch, WrongArgumentsExitWithTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {"batch", In()},
      {"batch", In(), Out("out"), "--jobs", "0"},
      {"batch", In(), Out("out"), "--jobs", "x"},
      {"batch", In(), Out("out"), "--format", "odt"},
      {"batch", In(), Out("out"), "--colour"},
      {"batch", In() / "a/y.qta", Out("out")},  // a record, not a folder
  };
  for (const std::vector<std::string>& args : cases) {
    const test::CliRun run = RunCli(args);
    EXPECT_EQ(run.exit_status, 2) << args.back();
    EXPECT_FALSE(fs::exists(Out("out") / "summary.csv"));
  }
}

// Ctrl-C after the first record: the records running finish, no report is left half written,
// and the table holds what finished.
TEST_F(CliBatch, InterruptLeavesWholeReportsAndTheirTable) {
  const std::string example = test::ExampleText({});
  for (int i = 0; i < 40; ++i)
    Write(In() / "many" / ("r" + std::to_string(100 + i) + ".QTA"), example);

  int err[2];
  ASSERT_EQ(::pipe(err), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  posix_spawn_file_actions_addclose(&actions, err[0]);
  std::vector<std::string> args = {QTA_CLI,  "batch", In().string(), Out("out").string(),
                                   "--jobs", "2"};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  pid_t pid = 0;
  ASSERT_EQ(::posix_spawn(&pid, QTA_CLI, &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  ::close(err[1]);
  // Up to the first finished record's progress line ("1/44 ...").
  std::string line;
  for (char c = 0; line.rfind("1/", 0) != 0 && ::read(err[0], &c, 1) == 1;) {
    line = c == '\n' ? std::string() : line + c;
  }
  ::kill(pid, SIGINT);
  for (char buffer[256]; ::read(err[0], buffer, sizeof buffer) > 0;) {
  }
  ::close(err[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);

  const std::vector<std::string> lines = Lines(Read(Out("out") / "summary.csv"));
  ASSERT_GE(lines.size(), 2u);
  EXPECT_LT(lines.size(), 1u + 44u) << "the batch went on after the interrupt";
  for (const std::string& file : FilesUnder(Out("out"))) {
    if (file == "summary.csv") continue;
    EXPECT_EQ(fs::path(file).extension(), ".docx") << file;
    EXPECT_TRUE(IsWholeZip(Out("out") / file)) << file;
  }
}

// With the evaluation: its section in each report and the items that hold in the table.
TEST_F(CliBatch, EvaluationAddsItsColumns) {
  fs::remove_all(In() / "c");
  fs::copy_file(test::DataPath("evaluation_effect.QTA"), In() / "effect.QTA");
  ASSERT_EQ(RunCli({"batch", In(), Out("out"), "--evaluation"}).exit_status, 0);
  const std::vector<std::string> lines = Lines(Read(Out("out") / "summary.csv"));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], std::string(kHeader) + ",items_met,achieved");
  EXPECT_EQ(lines[1], std::string("a/b/x.QTA,") + kExampleColumns + ",,false");
  EXPECT_NE(lines[3].find(",\"a,b,c,d,e\",true"), std::string::npos) << lines[3];
  EXPECT_NE(Read(Out("out") / "effect.docx").size(), 0u);
}

TEST_F(CliBatch, PdfFormatWritesPdfReports) {
  fs::remove_all(In() / "c");
  ASSERT_EQ(RunCli({"batch", In(), Out("out"), "--format", "pdf"}).exit_status, 0);
  EXPECT_EQ(FilesUnder(Out("out")), (std::set<std::string>{"a/b/x.pdf", "a/y.pdf", "summary.csv"}));
  EXPECT_EQ(Read(Out("out") / "a/y.pdf").substr(0, 5), "%PDF-");
}

// Component names and times with commas, quotes and blanks stay one field each.
TEST_F(CliBatch, FieldsAreQuotedAsCsvRequires) {
  fs::remove_all(In());
  Write(In() / "odd.QTA", test::ExampleText({{38, "A, \"B\" 支架"}, {46, "2008-06-18, 15:42"}}));
  ASSERT_EQ(RunCli({"batch", In(), Out("out")}).exit_status, 0);
  const std::vector<std::string> lines = Lines(Read(Out("out") / "summary.csv"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1],
            "odd.QTA,true,,\"A, \"\"B\"\" 支架\",2000,8000,2,2200,4.1,2210,3.8,10,-0.3,"
            "\"2008-06-18, 15:42\"");
}

}  // namespace
}  // namespace qta
