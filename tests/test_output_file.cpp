#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "report/output_file.h"
#include "support/file_content.h"
#include "support/scratch_dir.h"

namespace qta {
namespace {

namespace fs = std::filesystem;

// The names in the folder: no temporary file may stay behind.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(WriteFileAtomically, WritesOrReplacesAndLeavesNothingElse) {
  test::ScratchDir dir;
  const fs::path path = dir.Path() / "曲线.csv";
  EXPECT_EQ(WriteFileAtomically(path, "first"), std::nullopt);
  EXPECT_EQ(WriteFileAtomically(path, std::string("se\0cond", 7)), std::nullopt);
  EXPECT_EQ(test::FileContent(path), std::string("se\0cond", 7));
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"曲线.csv"});
}

TEST(WriteFileAtomically, LinkAtThePathIsReplacedNotWrittenThrough) {
  test::ScratchDir dir;
  std::ofstream(dir.Path() / "other") << "keep";
  fs::create_symlink(dir.Path() / "other", dir.Path() / "out.png");
  EXPECT_EQ(WriteFileAtomically(dir.Path() / "out.png", "picture"), std::nullopt);
  EXPECT_EQ(test::FileContent(dir.Path() / "other"), "keep");
  EXPECT_FALSE(fs::is_symlink(dir.Path() / "out.png"));
  EXPECT_EQ(test::FileContent(dir.Path() / "out.png"), "picture");
}

TEST(WriteFileAtomically, FailureIsToldAndLeavesThePathAsItWas) {
  test::ScratchDir dir;
  std::ofstream(dir.Path() / "file") << "x";
  fs::create_directory(dir.Path() / "folder");
  const struct {
    fs::path path;
    std::string reason;
  } cases[] = {
      {dir.Path() / "missing" / "out.pdf", "文件夹不存在"},
      {dir.Path() / "file" / "out.pdf", "文件夹不存在"},
      {dir.Path() / "folder", "同名文件夹已存在"},
      {dir.Path() / (std::string(300, 'x') + ".pdf"), "文件名过长"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WriteFileAtomically(c.path, "content"), c.reason) << c.path;
  }
  EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"file", "folder"}));
  EXPECT_TRUE(fs::is_empty(dir.Path() / "folder"));
}

// Where the name is taken: refused, or the next free name. A name is claimed in the step that
// gives the file its name, so a file (or a link, dangling or not) that goes by it stays as it is.
TEST(WriteFileAtomically, NewNamesNeverReplaceWhatIsThere) {
  enum class Before { Nothing, File, DanglingLink };
  const struct {
    WhenTaken when_taken;
    Before before;
    std::optional<std::string> written;  // the name written; nothing where refused
    std::vector<std::string> names;      // the folder afterwards
  } cases[] = {
      {WhenTaken::Refuse, Before::Nothing, "out.docx", {"out.docx"}},
      {WhenTaken::Refuse, Before::File, std::nullopt, {"out.docx"}},
      {WhenTaken::Refuse, Before::DanglingLink, std::nullopt, {"out.docx"}},
      {WhenTaken::NextName, Before::Nothing, "out.docx", {"out.docx"}},
      {WhenTaken::NextName, Before::File, "out-2.docx", {"out-2.docx", "out.docx"}},
      {WhenTaken::NextName, Before::DanglingLink, "out-2.docx", {"out-2.docx", "out.docx"}},
  };
  int row = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE("row " + std::to_string(row++));
    test::ScratchDir dir;
    const fs::path path = dir.Path() / "out.docx";
    if (c.before == Before::File) std::ofstream(path) << "earlier";
    if (c.before == Before::DanglingLink) fs::create_symlink("missing", path);
    fs::path written;
    const std::optional<std::string> failure =
        WriteFileAtomically(path, "new", c.when_taken, &written);
    EXPECT_EQ(failure, c.written ? std::nullopt : std::optional<std::string>("文件已存在"));
    if (c.written) {
      EXPECT_EQ(written.filename(), *c.written);
      EXPECT_EQ(test::FileContent(written), "new");
    }
    EXPECT_EQ(Names(dir.Path()), c.names);
    if (c.before == Before::File) {
      EXPECT_EQ(test::FileContent(path), "earlier");
    }
    if (c.before == Before::DanglingLink) {
      EXPECT_TRUE(fs::is_symlink(path));
    }
  }
}

TEST(WriteFileAtomically, NumbersOnUntilAFreeName) {
  test::ScratchDir dir;
  const fs::path path = dir.Path() / "qta-report-20240101-120000.docx";
  std::vector<std::string> names;
  for (int i = 0; i < 3; ++i) {
    fs::path written;
    EXPECT_EQ(WriteFileAtomically(path, "r", WhenTaken::NextName, &written), std::nullopt);
    names.push_back(written.filename().string());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"qta-report-20240101-120000.docx",
                                             "qta-report-20240101-120000-2.docx",
                                             "qta-report-20240101-120000-3.docx"}));
}

// A disk that fills up in the middle of the file, made by a limit on the size of files written.
TEST(WriteFileAtomically, FullDiskKeepsTheEarlierFileAndNoPartOfTheNew) {
  test::ScratchDir dir;
  const fs::path path = dir.Path() / "report.pdf";
  std::ofstream(path) << "earlier";
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  const auto saved_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 4096;
  setrlimit(RLIMIT_FSIZE, &small);
  const std::optional<std::string> failure = WriteFileAtomically(path, std::string(10000, 'p'));
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, saved_handler);

  ASSERT_TRUE(failure.has_value());
  EXPECT_FALSE(failure->empty());
  EXPECT_EQ(test::FileContent(path), "earlier");
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"report.pdf"});
}

TEST(IsSameFile, FindsTheFileBehindLinksAndSpellings) {
  test::ScratchDir dir;
  const fs::path record = dir.Path() / "a.QTA";
  std::ofstream(record) << "record";
  std::ofstream(dir.Path() / "b.QTA") << "record";
  fs::create_symlink(record, dir.Path() / "link.QTA");
  fs::create_hard_link(record, dir.Path() / "hard.QTA");
  EXPECT_TRUE(IsSameFile(record, dir.Path() / "link.QTA"));
  EXPECT_TRUE(IsSameFile(record, dir.Path() / "hard.QTA"));
  EXPECT_TRUE(IsSameFile(record, dir.Path() / "." / "a.QTA"));
  EXPECT_FALSE(IsSameFile(record, dir.Path() / "b.QTA"));
  EXPECT_FALSE(IsSameFile(record, dir.Path() / "missing.QTA"));
}

}  // namespace
}  // namespace qta
