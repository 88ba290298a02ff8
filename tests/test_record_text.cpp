#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "record/record_text.h"
#include "record/utf8_check.h"

namespace qta {
namespace {

const std::string kData = QTA_TEST_DATA;
const std::string kSamples = QTA_SAMPLES;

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
  EXPECT_THROW(text.Text(2), std::out_of_range);
  EXPECT_THROW(RecordText::FromBytes("").Raw(0), std::out_of_range);
}

TEST(RecordText, DecodesTheGbkSample) {
  const RecordText text = RecordText::FromFile(kSamples + "/example.QTA");
  ASSERT_EQ(text.LineCount(), 48u);
  EXPECT_EQ(text.FileEncoding(), RecordText::Encoding::Gb18030);
  EXPECT_EQ(text.Raw(38), "\xBA\xB8\xBD\xD3\xD6\xA7\xBC\xDC");
  EXPECT_EQ(text.Text(38), "焊接支架");
  EXPECT_EQ(text.Text(0), "2000");
  EXPECT_EQ(text.Text(46), "2008-06-18 15:42");
  EXPECT_EQ(text.Raw(47), "C_E");
}

TEST(RecordText, DropsTheByteOrderMarkOfAUtf8File) {
  const RecordText text = RecordText::FromFile(kData + "/text_utf8_bom.QTA");
  EXPECT_EQ(text.FileEncoding(), RecordText::Encoding::Utf8);
  EXPECT_EQ(RawLines(text), (std::vector<std::string>{"C_S", "焊接支架", "C_E"}));
  EXPECT_EQ(text.Text(1), "焊接支架");
}

TEST(RecordText, UndecodableBytesBecomeReplacementCharacters) {
  const RecordText text = RecordText::FromFile(kData + "/text_bad_gbk.QTA");
  EXPECT_EQ(text.FileEncoding(), RecordText::Encoding::Gb18030);
  ASSERT_EQ(text.LineCount(), 4u);
  EXPECT_EQ(text.Text(1), "焊接\uFFFD");
  EXPECT_EQ(text.Text(2), "\uFFFD支架\uFFFD ok");
  // UTF-8 text with one stray byte is no UTF-8 file: read as GB18030, it still decodes.
  const RecordText mixed = RecordText::FromBytes("焊接\xFF\r\n支架");
  EXPECT_EQ(mixed.FileEncoding(), RecordText::Encoding::Gb18030);
  for (std::size_t i = 0; i < mixed.LineCount(); ++i) EXPECT_TRUE(IsValidUtf8(mixed.Text(i)));
}

TEST(RecordText, UnreadablePathsThrowRecordReadError) {
  const std::string missing = kData + "/no_such_file.QTA";
  for (const std::string& path : {missing, kData, std::string()}) {
    EXPECT_THROW(RecordText::FromFile(path), RecordReadError) << path;
  }
  try {
    RecordText::FromFile(missing);
  } catch (const RecordReadError& error) {
    EXPECT_NE(std::string(error.what()).find(missing), std::string::npos) << error.what();
  }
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
