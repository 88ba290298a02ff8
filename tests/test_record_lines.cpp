// The line table of a record read in one walk over its bytes, chunk by chunk: proven against a
// plain split of the whole text, across chunk boundaries, long lines, the first zero byte and the
// encoding check.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "record/record_text.h"
#include "tests/support/scratch_dir.h"

namespace qta {
namespace {

// The obvious split: lines end at CR, LF or CR LF; a zero byte ends the text; a UTF-8
// byte-order mark is dropped.
std::vector<std::string> PlainSplit(std::string bytes) {
  bytes = bytes.substr(0, bytes.find('\0'));
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.erase(0, 3);
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') {
      line += bytes[i];
      continue;
    }
    lines.push_back(line);
    line.clear();
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Random lines of every length class (empty, short, beyond a byte's distance) with every line
// end, some of them UTF-8 text.
std::string RandomText(std::mt19937& random, std::size_t size) {
  const std::string ends[] = {"\r\n", "\n", "\r"};
  std::string text;
  while (text.size() < size) {
    const unsigned kind = random() % 100;
    const std::size_t length = kind < 70 ? random() % 12 : kind < 95 ? random() % 300 : 2000;
    for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('0' + random() % 10);
    if (kind % 7 == 0) text += "焊接支架";
    text += ends[random() % 3];
  }
  return text;
}

std::string Written(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
  return path.string();
}

void ExpectLines(const RecordText& text, const std::vector<std::string>& lines) {
  ASSERT_EQ(text.LineCount(), lines.size());
  RecordText::Cursor cursor(text, 0);
  for (std::size_t i = 0; i < lines.size(); ++i, cursor.Next()) {
    ASSERT_EQ(text.Raw(i), lines[i]) << i;
    ASSERT_EQ(cursor.Raw(), lines[i]) << i;
  }
  EXPECT_THROW(cursor.Raw(), LineRangeError);
}

TEST(RecordLines, FileReadInChunksSplitsAsTheWholeText) {
  test::ScratchDir scratch;
  std::mt19937 random(11);
  // Past the first block and several chunks, so that line ends, CR LF pairs and UTF-8 characters
  // fall on chunk boundaries.
  for (const std::size_t size : {std::size_t{100}, std::size_t{3'000'000}}) {
    const std::string bytes = RandomText(random, size);
    const RecordText text = RecordText::FromFile(Written(scratch.Path() / "r.QTA", bytes));
    ExpectLines(text, PlainSplit(bytes));
    EXPECT_EQ(text.FileEncoding(), RecordText::Encoding::Utf8);
  }
}

TEST(RecordLines, CrLfAndUtf8SplitByAChunkBoundary) {
  test::ScratchDir scratch;
  constexpr std::size_t kChunk = std::size_t{1} << 18;
  for (const std::string& across : {std::string("\r\n"), std::string("焊")}) {
    for (std::size_t shift = 0; shift < 5; ++shift) {
      std::string bytes(kChunk - 1 - shift, '7');
      bytes += across + "8\r\n" + std::string(kChunk, '9');
      const RecordText text = RecordText::FromFile(Written(scratch.Path() / "r.QTA", bytes));
      ExpectLines(text, PlainSplit(bytes));
      EXPECT_EQ(text.FileEncoding(), RecordText::Encoding::Utf8);
    }
  }
}

TEST(RecordLines, FindTakesTheFirstEqualLineFromItsStart) {
  std::mt19937 random(5);
  std::string bytes = RandomText(random, 200'000) + "S1_E\r\n" + RandomText(random, 1000) +
                      " S1_E\r\nS1_E\n" + std::string(400, 'x') + "\rS1_E";
  const RecordText text = RecordText::FromBytes(bytes);
  const std::vector<std::string> lines = PlainSplit(bytes);
  for (const std::size_t from : {std::size_t{0}, std::size_t{17}, lines.size() - 3}) {
    std::optional<std::size_t> expected;
    for (std::size_t i = from; i < lines.size() && !expected; ++i) {
      if (lines[i] == "S1_E") expected = i;
    }
    EXPECT_EQ(text.Find("S1_E", from), expected) << from;
  }
  EXPECT_EQ(text.Find("S1_E", lines.size() - 1), lines.size() - 1);
  EXPECT_EQ(text.Find("S1_E", lines.size()), std::nullopt);
  EXPECT_EQ(text.Find(std::string(400, 'x'), 0), lines.size() - 2);

  // Among thousands of lines of other lengths, long ones too, lines are passed sixteen at a time:
  // the marker is found at and around their edges, and a line of its length that differs is
  // passed.
  for (const std::size_t at : {std::size_t{0}, std::size_t{63}, std::size_t{64}, std::size_t{65},
                               std::size_t{4095}, std::size_t{5000}}) {
    std::string sweep;
    for (std::size_t i = 0; i < 6000; ++i) {
      sweep += i == at      ? "S1_E\r\n"
               : i == 130   ? "S1_S\r\n"
               : i % 7 == 0 ? "2000.0060000000001\r\n"
               : i % 5 == 0 ? "2000.006\n"
                            : "100.37\r\n";
    }
    const RecordText numbers = RecordText::FromBytes(sweep);
    for (const std::size_t from : {std::size_t{0}, std::size_t{1}, std::size_t{64}, at}) {
      EXPECT_EQ(numbers.Find("S1_E", from), from <= at ? std::optional(at) : std::nullopt)
          << at << " from " << from;
    }
  }
}

TEST(RecordLines, TheFirstZeroByteEndsTheTextAndTheReading) {
  test::ScratchDir scratch;
  std::mt19937 random(3);
  for (const std::size_t at : {std::size_t{0}, std::size_t{5}, std::size_t{1'500'000}}) {
    std::string bytes = RandomText(random, 2'000'000);
    bytes[at] = '\0';
    const RecordText text = RecordText::FromFile(Written(scratch.Path() / "r.QTA", bytes));
    ExpectLines(text, PlainSplit(bytes));
  }
  // A byte beyond ASCII after the zero byte does not make the text GB18030.
  std::string utf8 = RandomText(random, 10'000);
  utf8 += '\0';
  utf8 += "\xFF";
  EXPECT_EQ(RecordText::FromBytes(utf8).FileEncoding(), RecordText::Encoding::Utf8);
}

TEST(RecordLines, OneStrayByteMakesALargeFileGb18030) {
  test::ScratchDir scratch;
  std::mt19937 random(8);
  std::string bytes = RandomText(random, 2'000'000);
  bytes[1'900'000] = '\xFF';
  const RecordText text = RecordText::FromFile(Written(scratch.Path() / "r.QTA", bytes));
  EXPECT_EQ(text.FileEncoding(), RecordText::Encoding::Gb18030);
}

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// A large file whose first byte is zero is read no further than its first chunk.
TEST(RecordLines, LargeFileWhoseFirstByteIsZeroTakesNoRoom) {
  test::ScratchDir scratch;
  const std::filesystem::path path = scratch.Path() / "sparse.QTA";
  { std::ofstream(path, std::ios::binary) << '\0' << 'x'; }
  std::filesystem::resize_file(path, std::uintmax_t{2} << 30);
  const long before = PeakKilobytes();
  const RecordText text = RecordText::FromFile(path.string());
  EXPECT_EQ(text.LineCount(), 0u);
  EXPECT_LT(PeakKilobytes() - before, 256 * 1024);
}

}  // namespace
}  // namespace qta
