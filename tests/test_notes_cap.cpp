// The notes of a record with many faulty lines: every one counted, the first 1,000 listed in full
// and the rest told by one closing note.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record/load_note.h"
#include "record/open_command.h"
#include "tests/support/fake_shell.h"
#include "tests/support/record_file.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

// The example with `faulty` faulty sweep pairs put before its sweep's end marker (line 10), each
// noted at its first line: lines 10, 12, 14 and so on.
std::string WithFaultyPairs(int faulty) {
  std::vector<std::string> pairs;
  for (int i = 0; i < faulty; ++i) {
    pairs.push_back("x" + std::to_string(i));
    pairs.push_back("120");
  }
  return test::ExampleText({test::Inserted(10, pairs)});
}

struct NotesCase {
  int faulty;
  std::size_t listed;
  const char* closing;  // the last note, or nullptr when every note is listed
};

TEST(NotesCap, ListsAThousandNotesAndCountsTheRest) {
  const NotesCase cases[] = {
      {999, 999, nullptr},
      {1000, 1000, nullptr},
      {1001, 1000, "……另有 1 行错误未列出"},
      {25'000, 1000, "……另有 24000 行错误未列出"},
  };
  for (const NotesCase& c : cases) {
    const test::RecordFile record = test::RecordFile::Holding(WithFaultyPairs(c.faulty));
    test::FakeShell shell;
    Viewer viewer(shell);
    ASSERT_TRUE(OpenRecordFile(viewer, record.Path()).Loaded()) << c.faulty;
    const std::vector<std::string>& notes = viewer.Memo_Notes.lines;
    ASSERT_EQ(notes.size(), c.listed + (c.closing ? 1 : 0)) << c.faulty;
    EXPECT_EQ(notes.front(), "第10行（扫频数据）错误----忽略处理");
    EXPECT_EQ(notes[c.listed - 1], NoteText({LoadNote::Kind::SweepLine,
                                             10 + 2 * static_cast<std::int64_t>(c.listed - 1)}));
    if (c.closing) {
      EXPECT_EQ(notes.back(), c.closing) << c.faulty;
    }
    EXPECT_TRUE(viewer.Image_Notes.visible);
    EXPECT_EQ(viewer.Series1.Count(), 3) << "the example's own sweep points stay";
    // The report counts every line ignored and lists the first few.
    EXPECT_EQ(viewer.Lines_Ignored, c.faulty);
    EXPECT_EQ(viewer.Lines_Ignored_First.size(), kListedIgnoredLines);
  }
}

// The lines a report tells as ignored: every note's line but a free-text line shown shortened,
// the header's defaults by the lines they replace.
TEST(NotesCap, TheIgnoredLinesAreTheFaultyOnesWithTheirLineNumbers) {
  const test::RecordFile record = test::RecordFile::Holding(
      test::ExampleText({{1, "800O"}, {6, "2I00"}, {38, std::string(1200, 'x')}, {43, "4I0"}}));
  test::FakeShell shell;
  Viewer viewer(shell);
  ASSERT_TRUE(OpenRecordFile(viewer, record.Path()).Loaded());
  EXPECT_EQ(viewer.Memo_Notes.lines.size(), 4u);
  EXPECT_EQ(viewer.Lines_Ignored, 3);
  std::vector<std::string> first;
  for (const IgnoredLine& line : viewer.Lines_Ignored_First) {
    first.push_back(std::to_string(line.line) + " " + line.note);
  }
  EXPECT_EQ(first, (std::vector<std::string>{"1 终止转速错误----已置为8000",
                                             "6 第6行（扫频数据）错误----忽略处理",
                                             "43 第43行错误（小结数据）----忽略处理"}));
}

// The count goes with the notes: a reset or the next load starts it anew.
TEST(NotesCap, ANewLoadCountsAnew) {
  const test::RecordFile many = test::RecordFile::Holding(WithFaultyPairs(1500));
  const test::RecordFile few = test::RecordFile::Holding(WithFaultyPairs(1002));
  test::FakeShell shell;
  Viewer viewer(shell);
  ASSERT_TRUE(OpenRecordFile(viewer, many.Path()).Loaded());
  ASSERT_TRUE(OpenRecordFile(viewer, few.Path()).Loaded());
  EXPECT_EQ(viewer.Memo_Notes.lines.back(), "……另有 2 行错误未列出");
  EXPECT_EQ(viewer.Lines_Ignored, 1002);
}

}  // namespace
}  // namespace qta
