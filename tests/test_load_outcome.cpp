// The typed outcome of a load: its failures and notes as values, each with the one text the
// operator reads, and the reason of a general failure with its line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record/load_failure.h"
#include "record/load_note.h"
#include "record/open_command.h"
#include "tests/support/fake_shell.h"
#include "tests/support/record_file.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

using FailureKind = LoadFailure::Kind;
using NoteKind = LoadNote::Kind;

// MessageText gives the operator's fixed Chinese text. ReasonText gives the English reason,
// prefixed "line N: " unless line is -1. MissingMarker brackets its marker while
// MissingStageMarker does not, and the limit kinds take no detail because their texts name the
// limit.
TEST(LoadFailureText, EachKindHasItsMessageAndReason) {
  struct Case {
    LoadFailure failure;
    const char* message;
    const char* reason;
  };
  const Case cases[] = {
      {{FailureKind::MissingMarker, -1, "S1_S"},
       "数据文件错误[S1_S]，请检查该文件数据及格式。",
       "marker S1_S not found"},
      {{FailureKind::MissingMarker, -1, "C_E"},
       "数据文件错误[C_E]，请检查该文件数据及格式。",
       "marker C_E not found"},
      {{FailureKind::MissingStageMarker, -1, "N2_S"},
       "数据文件错误N2_S，请检查该文件数据及格式。",
       "marker N2_S not found"},
      {{FailureKind::TooManyStages, 2, {}},
       "时效阶数超出范围（最多5阶），请检查该文件数据及格式。",
       "line 2: more than 5 stages"},
      {{FailureKind::StoreFull, 8510, {}},
       "时效数据超出容量（最多8500个），请检查该文件数据及格式。",
       "line 8510: more than 8500 stage values"},
      {{FailureKind::General, 12, "stage speed not a number: \"abc\""},
       "打开文件错误，请核对文件及文件名或路径......",
       "line 12: stage speed not a number: \"abc\""},
      {{FailureKind::General, -1, "no such file: /x.QTA"},
       "打开文件错误，请核对文件及文件名或路径......",
       "no such file: /x.QTA"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MessageText(c.failure), c.message);
    EXPECT_EQ(ReasonText(c.failure), c.reason);
  }
}

// A general failure's fixed text names no cause: the operator's message adds the record's path
// and the reason in Chinese, with its line where known; the other kinds' texts name theirs.
TEST(LoadFailureText, TheOperatorReadsThePathAndTheReasonOfAGeneralFailure) {
  const std::string fixed = "打开文件错误，请核对文件及文件名或路径......";
  // The path's bytes are GBK, and the expected message carries the name as UTF-8 text, so
  // OperatorMessage converts the path before showing it.
  const std::string path = "/记录/\xB4\xF3\xB3\xDD\xC2\xD6.QTA";  // a GBK name
  // The fourth field is the Chinese reason. The message appends the path after "\n文件：" and the
  // reason after "\n原因：", prefixed "第N行：" when the line is known.
  EXPECT_EQ(
      OperatorMessage({FailureKind::General, 1, "past the last line (0 lines)",
                       "读到此行时文件已结束（文件共0行），记录不完整"},
                      path),
      fixed +
          "\n文件：/记录/大齿轮.QTA\n原因：第1行：读到此行时文件已结束（文件共0行），记录不完整");
  EXPECT_EQ(OperatorMessage({FailureKind::General, -1, "no such file: /x.QTA", "文件不存在"}, path),
            fixed + "\n文件：/记录/大齿轮.QTA\n原因：文件不存在");
  // Without a Chinese reason, the English detail is wrapped as "未知错误（…）".
  EXPECT_EQ(OperatorMessage({FailureKind::General, -1, "unexpected"}, path),
            fixed + "\n文件：/记录/大齿轮.QTA\n原因：未知错误（unexpected）");
  // Other kinds show only their own text, with no path and no reason.
  EXPECT_EQ(OperatorMessage({FailureKind::MissingMarker, -1, "C_E"}, path),
            "数据文件错误[C_E]，请检查该文件数据及格式。");
}

// Line notes carry their line number, and stage-line notes also carry their stage index; the speed
// and count notes name the value they were set to.
TEST(LoadNoteText, EachKindHasItsLine) {
  struct Case {
    LoadNote note;
    const char* text;
  };
  const Case cases[] = {
      {{NoteKind::EndSpeed}, "终止转速错误----已置为8000"},
      {{NoteKind::StartSpeed}, "起始转速错误----已置为2000"},
      {{NoteKind::StageCount}, "时效阶数数据错误----已置为0"},
      {{NoteKind::SweepLine, 5}, "第5行（扫频数据）错误----忽略处理"},
      {{NoteKind::RescanLine, 40}, "第40行（复扫数据）错误----忽略处理"},
      {{NoteKind::StageLine, 17, 0}, "第17行（时效数据0）错误----忽略处理"},
      {{NoteKind::StageLine, 18, 1}, "第18行（时效数据1）错误----忽略处理"},
      {{NoteKind::SummaryLine, 45}, "第45行错误（小结数据）----忽略处理"},
  };
  for (const Case& c : cases) EXPECT_EQ(NoteText(c.note), c.text);
}

// Records that fail on their way: the outcome names the kind and, where there is one, the line;
// the operator is told once.
TEST(LoadOutcome, NamesWhyAndWhere) {
  using test::ExampleWith;
  using test::Removed;
  struct Case {
    const char* name;
    test::RecordSource record;
    FailureKind kind;
    // Some cases do not pin a line, so a negative value skips that check; the reason is still
    // searched for detail_part.
    std::int64_t line;  // -1: not checked
    const char* detail_part;
  };
  const Case cases[] = {
      {"no sweep end marker", ExampleWith({Removed(10)}), FailureKind::MissingMarker, -1, "S1_E"},
      {"header counts a missing stage", ExampleWith({{2, "3"}}), FailureKind::MissingStageMarker,
       -1, "_S"},
      {"six stages", ExampleWith({{2, "6"}}), FailureKind::TooManyStages, 2, ""},
      {"header start above end", ExampleWith({{0, "5000"}, {1, "3000"}}), FailureKind::General, 0,
       "refused"},
      {"stage time negative", ExampleWith({{12, "-5"}}), FailureKind::General, -1, "stage 1"},
      {"later stage time negative", ExampleWith({{22, "-10"}}), FailureKind::General, -1,
       "stage 2"},
      {"stage speed faulty", ExampleWith({{13, "abc"}}), FailureKind::General, 13, "not a number"},
      {"only the first two lines", ExampleWith({Removed(2, 47)}), FailureKind::General, 2,
       "past the last line"},
      {"summary two lines short", ExampleWith({Removed(45, 46)}), FailureKind::General, -1,
       "past the last line"},
  };
  // A fresh shell and viewer for each case keep messages from building up across cases.
  for (const Case& c : cases) {
    test::FakeShell shell;
    Viewer viewer(shell);
    const test::RecordFile record(c.record);
    const LoadOutcome outcome = OpenRecordFile(viewer, record.Path());
    ASSERT_FALSE(outcome.Loaded()) << c.name;
    const LoadFailure& failure = *outcome.failure;
    EXPECT_EQ(failure.kind, c.kind) << c.name;
    if (c.line >= 0) {
      EXPECT_EQ(failure.line, c.line) << c.name;
    }
    EXPECT_NE(ReasonText(failure).find(c.detail_part), std::string::npos)
        << c.name << ": " << ReasonText(failure);
    // Exactly one message is shown, and it is the same text OperatorMessage builds from the
    // outcome.
    EXPECT_EQ(shell.messages, std::vector<std::string>{OperatorMessage(failure, record.Path())})
        << c.name;
    // A failed load must leave the playback timer disabled.
    EXPECT_FALSE(viewer.Time_Move.enabled) << c.name;
    // A load given a path must open no file dialog, so no dialog filter is ever recorded.
    EXPECT_TRUE(shell.dialog_filters.empty()) << "no dialog for a named file";
  }
}

// The example record loads with no message and enables Time_Move, the opposite of every failing
// case above.
TEST(LoadOutcome, LoadedRecordHasNoFailure) {
  test::FakeShell shell;
  Viewer viewer(shell);
  EXPECT_TRUE(OpenRecordFile(viewer, test::ExamplePath()).Loaded());
  EXPECT_TRUE(shell.messages.empty());
  EXPECT_TRUE(viewer.Time_Move.enabled);
}

}  // namespace
}  // namespace qta
