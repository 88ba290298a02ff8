// Writing files on Windows: the names Windows keeps or cannot hold, a file marked read-only, and a
// file another program holds open, each told by its own cause and leaving the folder as it was.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "output/output_file.h"
#include "support/file_content.h"
#include "support/folder_content.h"
#include "support/scratch_dir.h"
#include "system/native_path.h"

namespace qta {
namespace {

namespace fs = std::filesystem;

TEST(WindowsNames, KeptAndImpossibleNamesAreRefusedWithTheirCause) {
  test::ScratchDir dir;
  const struct {
    std::string name;
    std::optional<std::string> refusal;
  } cases[] = {
      {"CON", "CON 是系统保留名"},
      {"NUL.docx", "NUL 是系统保留名"},
      {"aux.tar.pdf", "aux 是系统保留名"},
      {"con .pdf", "con 是系统保留名"},
      {"CONIN$.pdf", "CONIN$ 是系统保留名"},
      {"COM0.pdf", "COM0 是系统保留名"},
      {"com¹.pdf", "com¹ 是系统保留名"},
      {"LPT³.csv", "LPT³ 是系统保留名"},
      {"a|b.pdf", "文件名不能含有字符 |"},
      {"a?b*?.pdf", "文件名不能含有字符 ? *"},
      {"rep:ort.pdf", "文件名不能含有字符 :"},  // an alternate data stream of "rep"
      {"<a>\".pdf", "文件名不能含有字符 < > \""},
      {"tab\t.pdf", "文件名不能含有字符 U+0009"},
      {"report.pdf.", "文件名不能以空格或句点结尾"},
      {"report.pdf ", "文件名不能以空格或句点结尾"},
      // Names that only look like them are written.
      {"CONSOLE.pdf", std::nullopt},
      {"COM10.pdf", std::nullopt},
      {"com.pdf", std::nullopt},
      {"my con.pdf", std::nullopt},
      {"报告 1.pdf", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = dir.Path() / NativePath(c.name);
    EXPECT_EQ(NotReplaceable(path), c.refusal);
    EXPECT_EQ(WriteFileAtomically(path, "report"), c.refusal);
    if (c.refusal) {
      EXPECT_EQ(WriteFileAtomically(path, "report", WhenTaken::NextName), c.refusal);
    }
    const NamedBytes files[] = {{"first.csv", "1"}, {c.name, "2"}};
    const std::optional<FileFailure> failure =
        WriteFilesAtomically(dir.Path(), files, WhenTaken::Replace);
    EXPECT_EQ(failure ? std::optional<std::string>(failure->reason) : std::nullopt, c.refusal);
    if (!c.refusal) {
      EXPECT_EQ(test::FileContent(path), "2");
      fs::remove(path);
      fs::remove(dir.Path() / "first.csv");
    }
  }
  EXPECT_TRUE(fs::is_empty(dir.Path()));
}

// A file marked read-only is never replaced, and no copy of it stays behind.
TEST(WindowsFiles, ReadOnlyFileIsNotReplaced) {
  test::ScratchDir dir;
  const fs::path path = dir.Path() / "report.docx";
  std::ofstream(path) << "kept";
  ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(WriteFileAtomically(path, "new"), "文件只读");
  EXPECT_EQ(WriteFileAtomically(path, "new", WhenTaken::Refuse), "文件已存在");
  const NamedBytes files[] = {{"a.csv", "a"}, {"report.docx", "new"}};
  const std::optional<FileFailure> failure =
      WriteFilesAtomically(dir.Path(), files, WhenTaken::Replace);
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->reason, "文件只读");
  EXPECT_EQ(test::FolderContent(dir.Path()),
            (std::map<std::string, std::string>{{"report.docx", "kept"}}));
  EXPECT_NE(GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
  fs::path written;
  EXPECT_EQ(WriteFileAtomically(path, "new", WhenTaken::NextName, &written), std::nullopt);
  EXPECT_EQ(written, dir.Path() / "report-2.docx");
}

// A file held open by another program, as a word processor holds its document (sharing reading
// and writing, not its deletion): told as such, kept, and replaced once it is let go. In a set,
// the files replaced before it return.
TEST(WindowsFiles, FileHeldOpenIsToldAndKept) {
  test::ScratchDir dir;
  std::ofstream(dir.Path() / "a.csv") << "old a";
  std::ofstream(dir.Path() / "report.docx") << "open";
  const fs::path held_path = dir.Path() / "report.docx";
  const HANDLE held = CreateFileW(held_path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_EQ(WriteFileAtomically(held_path, "new"), "文件正被其他程序使用");
  const NamedBytes files[] = {{"a.csv", "new a"}, {"report.docx", "new"}};
  const std::optional<FileFailure> failure =
      WriteFilesAtomically(dir.Path(), files, WhenTaken::Replace);
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->path, held_path);
  EXPECT_EQ(failure->reason, "文件正被其他程序使用");
  const std::map<std::string, std::string> before = {{"a.csv", "old a"}, {"report.docx", "open"}};
  EXPECT_EQ(test::FolderContent(dir.Path()), before);
  CloseHandle(held);
  EXPECT_EQ(WriteFileAtomically(held_path, "new"), std::nullopt);
  EXPECT_EQ(test::FileContent(held_path), "new");
}

}  // namespace
}  // namespace qta
