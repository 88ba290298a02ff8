#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "record/file_problem.h"
#include "record/record_text.h"
#include "support/scratch_dir.h"
#include "system/path_text.h"
#include "system/utf8_check.h"

namespace qta {
namespace {

const std::string kData = QTA_TEST_DATA;
const std::string kSamples = QTA_SAMPLES;

// Line `index` as text, whole.
std::string TextOf(const RecordText& text, std::size_t index) {
  return text.Text(index, std::numeric_limits<std::size_t>::max()).text;
}

std::vector<std::string> RawLines(const RecordText& text) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < text.LineCount(); ++i) lines.emplace_back(text.Raw(i));
  return lines;
}

TEST(RecordText, SplitsAtCrOrLfOrCrLf) {
  using Lines = std::vector<std::string>;
  const struct {
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"\n", {""}},
      {"\r\n", {""}},
      {"a", {"a"}},
      {"a\nb\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},
      {"a\n\nb", {"a", "", "b"}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},  // LF CR is two line ends
      {"a\r\n\r\n", {"a", ""}},
      {" 2000 \r\n\tx", {" 2000 ", "\tx"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RawLines(RecordText::FromBytes(c.bytes)), c.lines) << testing::PrintToString(c.bytes);
  }
}

TEST(RecordText, ReadsAFileWithMixedLineEnds) {
  const RecordText text = RecordText::FromFile(kData + "/text_mixed_line_ends.QTA");
  EXPECT_EQ(RawLines(text),
            (std::vector<std::string>{"2000", "8000", "2", "", "S1_S", "", "last"}));
}

TEST(RecordText, AZeroByteEndsTheText) {
  const RecordText text = RecordText::FromFile(kData + "/text_zero_byte.QTA");
  EXPECT_EQ(RawLines(text), (std::vector<std::string>{"2000", "80"}));
  EXPECT_EQ(RawLines(RecordText::FromBytes(std::string("\0a\nb", 4))), std::vector<std::string>{});
}

TEST(RecordText, ReadingPastTheLastLineThrows) {
  const RecordText text = RecordText::FromBytes("2000\r\n8000\r\n");
  EXPECT_EQ(text.Raw(1), "8000");
  EXPECT_THROW(text.Raw(2), std::out_of_range);
  EXPECT_THROW(TextOf(text, 2), std::out_of_range);
  EXPECT_THROW(RecordText::FromBytes("").Raw(0), std::out_of_range);
}

// The lines a cursor has passed can be forgotten, their whole pages given back; the lines from
// the cursor on read as before, and a forgotten line is never read as zeros: reading it throws.
TEST(RecordText, ForgottenLinesAreGoneAndTheRestStays) {
  std::string bytes;
  for (int i = 0; i < 100000; ++i) bytes += std::to_string(1000000 + i) + "\r\n";
  const RecordText text = RecordText::FromBytes(bytes);
  RecordText::Cursor cursor(text, 0);
  for (int i = 0; i < 60000; ++i) cursor.Next();
  cursor.ForgetPassedLines();
  EXPECT_EQ(cursor.Raw(), "1060000");
  EXPECT_EQ(text.Raw(99999), "1099999");
  EXPECT_EQ(text.Find("1070000", 60000), std::size_t{70000});
  EXPECT_THROW(text.Raw(0), std::logic_error);
  EXPECT_THROW(text.Find("1000001", 0), std::logic_error);
  // Passing on and forgetting again, or forgetting less, keeps what is left.
  cursor.Next();
  cursor.ForgetPassedLines();
  RecordText::Cursor(text, 60001).ForgetPassedLines();
  EXPECT_EQ(text.Raw(60001), "1060001");
}

TEST(RecordText, DecodesTheGbkSample) {
  const RecordText text = RecordText::FromFile(kSamples + "/example.QTA");
  ASSERT_EQ(text.LineCount(), 48u);
  EXPECT_EQ(text.FileEncoding(), RecordText::Encoding::Gb18030);
  EXPECT_EQ(text.Raw(38), "\xBA\xB8\xBD\xD3\xD6\xA7\xBC\xDC");
  EXPECT_EQ(TextOf(text, 38), "焊接支架");
  EXPECT_EQ(TextOf(text, 0), "2000");
  EXPECT_EQ(TextOf(text, 46), "2008-06-18 15:42");
  EXPECT_EQ(text.Raw(47), "C_E");
}

TEST(RecordText, DropsTheByteOrderMarkOfAUtf8File) {
  const RecordText text = RecordText::FromFile(kData + "/text_utf8_bom.QTA");
  EXPECT_EQ(text.FileEncoding(), RecordText::Encoding::Utf8);
  EXPECT_EQ(RawLines(text), (std::vector<std::string>{"C_S", "焊接支架", "C_E"}));
  EXPECT_EQ(TextOf(text, 1), "焊接支架");
}

TEST(RecordText, UndecodableBytesBecomeReplacementCharacters) {
  const RecordText text = RecordText::FromFile(kData + "/text_bad_gbk.QTA");
  EXPECT_EQ(text.FileEncoding(), RecordText::Encoding::Gb18030);
  ASSERT_EQ(text.LineCount(), 4u);
  EXPECT_EQ(TextOf(text, 1), "焊接\uFFFD");
  EXPECT_EQ(TextOf(text, 2), "\uFFFD支架\uFFFD ok");
  // UTF-8 text with one stray byte is no UTF-8 file: read as GB18030, it still decodes.
  const RecordText mixed = RecordText::FromBytes("焊接\xFF\r\n支架");
  EXPECT_EQ(mixed.FileEncoding(), RecordText::Encoding::Gb18030);
  for (std::size_t i = 0; i < mixed.LineCount(); ++i) EXPECT_TRUE(IsValidUtf8(TextOf(mixed, i)));
}

// Only the characters shown are decoded; a character takes up to four bytes in GB18030 (𠀀 is
// 95 32 82 36), so a line of four-byte characters cut at four bytes a character is still longer.
TEST(RecordText, TextStopsAtTheCharactersShown) {
  const std::string gbk_four = "\xBA\xB8\xBD\xD3\xD6\xA7\xBC\xDC\xFF";  // 焊接支架 and a stray byte
  const std::string wide = "\x95\x32\x82\x36";                          // 𠀀
  const struct {
    std::string line;
    std::size_t max_characters;
    std::string text;
    bool shortened;
  } cases[] = {
      {"abcdef", 3, "abc", true},
      {"abc", 3, "abc", false},
      {"", 0, "", false},
      {"a", 0, "", true},
      {"焊接支架", 2, "焊接", true},  // a UTF-8 file
      {gbk_four, 3, "焊接支", true},
      {gbk_four, 5, "焊接支架\uFFFD", false},
      {wide + wide, 2, "𠀀𠀀", false},
      {wide + wide + wide, 2, "𠀀𠀀", true},
  };
  for (const auto& c : cases) {
    const RecordText text = RecordText::FromBytes("x\n" + c.line + "\n");
    const RecordText::Shown shown = text.Text(1, c.max_characters);
    EXPECT_EQ(shown.text, c.text) << c.line;
    EXPECT_EQ(shown.shortened, c.shortened) << c.line;
  }
}

// What cannot be read as a record is refused with what it is; a file that says it is empty is
// still read to its end.
TEST(RecordText, UnreadablePathsSayWhatTheyAre) {
  test::ScratchDir scratch;
  const std::filesystem::path dir = scratch.Path();
  const std::string fifo = dir / "fifo.QTA";
  const std::string device = dir / "null.QTA";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // A node of the null device of our own (where we may make one): reading it would stop at once.
  const bool have_device = mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
  std::filesystem::create_symlink("loop.QTA", dir / "loop.QTA");
  std::filesystem::create_symlink("missing.QTA", dir / "dangling.QTA");
  const struct {
    std::string path;
    std::string reason;
  } cases[] = {
      {dir / "missing.QTA", "no such file: "},
      {dir / "dangling.QTA", "no such file: "},
      {dir, "not a regular file but a folder: "},
      {fifo, "not a regular file but a FIFO: "},
      {device, "not a regular file but a character device: "},
      {dir / "loop.QTA", "a loop of links: "},
      {(dir / "missing.QTA" / "x.QTA"), "no such file: "},
      {kSamples + "/example.QTA/x.QTA", "a part of the path is not a folder: "},
      {"", "no such file: "},
  };
  for (const auto& c : cases) {
    if (c.path == device && !have_device) continue;
    try {
      RecordText::FromFile(c.path);
      ADD_FAILURE() << c.path << " was read";
    } catch (const RecordReadError& error) {
      EXPECT_EQ(error.what(), c.reason + c.path);
    }
  }
  EXPECT_GT(RecordText::FromFile("/proc/self/status").LineCount(), 0u);
}

// Errors of the system that root does not meet here (permission denied) have their reason too.
TEST(FileProblemText, NamesTheCause) {
  const std::pair<std::errc, const char*> cases[] = {
      {std::errc::permission_denied, "permission denied"},
      {std::errc::operation_not_permitted, "permission denied"},
      {std::errc::no_such_file_or_directory, "no such file"},
      {std::errc::too_many_symbolic_link_levels, "a loop of links"},
      {std::errc::filename_too_long, "the name is too long"},
  };
  for (const auto& [error, reason] : cases) {
    EXPECT_EQ(FileProblemText(std::make_error_code(error)), reason);
  }
}

// A path is decoded name by name: a UTF-8 name as it is, another from GB18030, and a byte that
// fits neither as U+FFFD.
TEST(PathText, DecodesEachName) {
  const std::pair<std::string, std::string> cases[] = {
      {"/tmp/记录/a.QTA", "/tmp/记录/a.QTA"},
      {"/tmp/\xBC\xC7\xC2\xBC/\xB4\xF3\xB3\xDD\xC2\xD6.QTA", "/tmp/记录/大齿轮.QTA"},
      {"/用户/\xB4\xF3\xB3\xDD\xC2\xD6.QTA", "/用户/大齿轮.QTA"},
      {"\xFF"
       "bad.QTA",
       "\uFFFD"
       "bad.QTA"},
      {"a/\xB4", "a/\uFFFD"},
      {"", ""},
      {"/", "/"},
  };
  for (const auto& [path, text] : cases) EXPECT_EQ(PathText(path), text) << path;
}

TEST(IsValidUtf8, AcceptsWellFormedTextOnly) {
  const struct {
    std::string bytes;
    bool valid;
  } cases[] = {
      {"", true},
      {"plain ASCII text, longer than eight bytes", true},
      {"焊接支架 \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF", true},
      {"\xC0\xAF", false},          // overlong "/"
      {"\xE0\x80\xAF", false},      // overlong
      {"\xED\xA0\x80", false},      // surrogate
      {"\xF4\x90\x80\x80", false},  // above U+10FFFF
      {"\xF5\x80\x80\x80", false},
      {"abcdefgh\xE7\x84", false},  // cut short at the end
      {"\xE7\x84\x41", false},      // missing continuation
      {"\x80", false},
      {"\xBA\xB8\xBD\xD3", false},  // GBK
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << testing::PrintToString(c.bytes);
}

TEST(ToGbk, GivesTwoBytesPerChineseCharacter) {
  const struct {
    std::string utf8;
    std::string gbk;
  } cases[] = {
      {"", ""},
      {"2200 rpm", "2200 rpm"},
      {"焊接支架", "\xBA\xB8\xBD\xD3\xD6\xA7\xBC\xDC"},
      {"时效小结：", "\xCA\xB1\xD0\xA7\xD0\xA1\xBD\xE1\xA3\xBA"},
      {"　", "\xA1\xA1"},
      {"a\xF0\x9F\x98\x80"
       "b",
       "a\x94\x39\xFC\x36"
       "b"},  // beyond GBK: its four-byte GB18030 form
  };
  for (const auto& c : cases) EXPECT_EQ(ToGbk(c.utf8), c.gbk) << c.utf8;
}

}  // namespace
}  // namespace qta
