// Writing files through a temporary name, on every system: what is written, what is refused and
// why, and what is left behind (nothing). The system's own kinds of files and links are in
// test_output_file_posix.cpp and test_output_file_windows.cpp.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "output/output_file.h"
#include "support/file_content.h"
#include "support/folder_content.h"
#include "support/scratch_dir.h"
#include "system/native_path.h"

namespace qta {
namespace {

namespace fs = std::filesystem;

TEST(WriteFileAtomically, WritesOrReplacesAndLeavesNothingElse) {
  test::ScratchDir dir;
  const fs::path path = dir.Path() / NativePath("曲线.csv");
  EXPECT_EQ(WriteFileAtomically(path, "first"), std::nullopt);
  EXPECT_EQ(WriteFileAtomically(path, std::string("se\0cond", 7)), std::nullopt);
  EXPECT_EQ(test::FileContent(path), std::string("se\0cond", 7));
  EXPECT_EQ(test::FolderNames(dir.Path()), std::vector<std::string>{"曲线.csv"});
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
      {dir.Path() / "folder" / "", "同名文件夹已存在"},
      {dir.Path() / (std::string(300, 'x') + ".pdf"), "文件名过长"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WriteFileAtomically(c.path, "content"), c.reason) << c.path;
  }
  EXPECT_EQ(test::FolderNames(dir.Path()), (std::vector<std::string>{"file", "folder"}));
  EXPECT_TRUE(fs::is_empty(dir.Path() / "folder"));
}

// Where the name is taken: refused, or the next free name. A name is claimed in the step that
// gives the file its name, so a file that goes by it stays as it is.
TEST(WriteFileAtomically, NewNamesNeverReplaceWhatIsThere) {
  enum class Before { Nothing, File };
  const struct {
    WhenTaken when_taken;
    Before before;
    std::optional<std::string> written;  // the name written; nothing where refused
    std::vector<std::string> names;      // the folder afterwards
  } cases[] = {
      {WhenTaken::Refuse, Before::Nothing, "out.docx", {"out.docx"}},
      {WhenTaken::Refuse, Before::File, std::nullopt, {"out.docx"}},
      {WhenTaken::NextName, Before::Nothing, "out.docx", {"out.docx"}},
      {WhenTaken::NextName, Before::File, "out-2.docx", {"out-2.docx", "out.docx"}},
  };
  int row = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE("row " + std::to_string(row++));
    test::ScratchDir dir;
    const fs::path path = dir.Path() / "out.docx";
    if (c.before == Before::File) std::ofstream(path) << "earlier";
    fs::path written;
    const std::optional<std::string> failure =
        WriteFileAtomically(path, "new", c.when_taken, &written);
    EXPECT_EQ(failure, c.written ? std::nullopt : std::optional<std::string>("文件已存在"));
    if (c.written) {
      EXPECT_EQ(written.filename(), *c.written);
      EXPECT_EQ(test::FileContent(written), "new");
    }
    EXPECT_EQ(test::FolderNames(dir.Path()), c.names);
    if (c.before == Before::File) {
      EXPECT_EQ(test::FileContent(path), "earlier");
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

// A temporary name is short and of one length, so that any name a folder takes fits as one.
TEST(WriteFileAtomically, TheLongestNamesAreWritten) {
  test::ScratchDir dir;
  for (const std::size_t length : {235, 255}) {
    const fs::path path = dir.Path() / (std::string(length - 5, 'x') + ".docx");
    EXPECT_EQ(WriteFileAtomically(path, "report"), std::nullopt) << length;
    EXPECT_EQ(test::FileContent(path), "report");
  }
  EXPECT_EQ(WriteFileAtomically(dir.Path() / std::string(256, 'x'), "r"), "文件名过长");
  EXPECT_EQ(test::FolderNames(dir.Path()).size(), 2u);
}

// A set of files is written all or none: where one cannot take its name, those that took theirs
// give them back (the files they replaced return), and no temporary file stays.
TEST(WriteFilesAtomically, AllOrNone) {
  const std::string too_long(300, 'x');
  const struct {
    WhenTaken when_taken;
    std::vector<NamedBytes> files;
    std::optional<std::string> failed_name;
    std::string reason;
  } cases[] = {
      // The third cannot take its name after the first two took theirs.
      {WhenTaken::Replace,
       {{"a.csv", "new a"}, {"b.csv", "new b"}, {too_long, "c"}},
       too_long,
       "文件名过长"},
      {WhenTaken::Refuse, {{"new.csv", "new"}, {"a.csv", "new a"}}, "a.csv", "文件已存在"},
      {WhenTaken::Replace, {{"a.csv", "new a"}, {"b.csv", "new b"}}, std::nullopt, ""},
  };
  int row = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE("row " + std::to_string(row++));
    test::ScratchDir dir;
    std::ofstream(dir.Path() / "a.csv") << "old a";
    std::ofstream(dir.Path() / "b.csv") << "old b";
    const std::optional<FileFailure> failure =
        WriteFilesAtomically(dir.Path(), c.files, c.when_taken);
    EXPECT_EQ(test::FolderNames(dir.Path()), (std::vector<std::string>{"a.csv", "b.csv"}));
    if (c.failed_name) {
      ASSERT_TRUE(failure.has_value());
      EXPECT_EQ(failure->path, dir.Path() / *c.failed_name);
      EXPECT_EQ(failure->reason, c.reason);
      EXPECT_EQ(test::FileContent(dir.Path() / "a.csv"), "old a");
      EXPECT_EQ(test::FileContent(dir.Path() / "b.csv"), "old b");
    } else {
      EXPECT_EQ(failure.has_value(), false);
      EXPECT_EQ(test::FileContent(dir.Path() / "a.csv"), "new a");
      EXPECT_EQ(test::FileContent(dir.Path() / "b.csv"), "new b");
    }
  }
}

// A file replaced again and again: whoever looks for it meanwhile always finds a file by its name.
TEST(WriteFileAtomically, TheNameNeverGoesMissingWhileTheFileIsReplaced) {
  test::ScratchDir dir;
  const fs::path path = dir.Path() / "report.pdf";
  ASSERT_EQ(WriteFileAtomically(path, "first"), std::nullopt);
  std::atomic<bool> done{false};
  std::atomic<int> missing{0};
  std::thread watcher([&] {
    while (!done.load()) {
      std::error_code error;
      if (!fs::exists(path, error)) ++missing;
    }
  });
  for (int i = 0; i < 50; ++i) {
    ASSERT_EQ(WriteFileAtomically(path, i % 2 == 0 ? "even" : "odd"), std::nullopt) << i;
  }
  done.store(true);
  watcher.join();
  EXPECT_EQ(missing.load(), 0);
  EXPECT_EQ(test::FileContent(path), "odd");
  EXPECT_EQ(test::FolderNames(dir.Path()), std::vector<std::string>{"report.pdf"});
}

}  // namespace
}  // namespace qta
