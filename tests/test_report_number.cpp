// Report numbers: the pattern, and the counter that never gives a number out twice, gives back or
// voids the numbers of reports not written, waits for its lock, and stops a run whose numbers
// it lost.
#include <gtest/gtest.h>

#include <QLockFile>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <latch>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "lab/report_number.h"
#include "support/file_content.h"
#include "support/scratch_dir.h"

namespace qta {
namespace {

namespace fs = std::filesystem;

// Builds a date with only the day set; std::tm counts years from 1900 and months from 0, so
// Day(2024, 6, 1) holds tm_year 124 and tm_mon 5, and every other field is zero.
std::tm Day(int year, int month, int day) {
  std::tm date{};
  date.tm_year = year - 1900;
  date.tm_mon = month - 1;
  date.tm_mday = day;
  return date;
}

TEST(ReportNumberPattern, TakesTheDateAndSequenceTokensAndRefusesWhatCannotMakeANumber) {
  // Each case is a pattern, whether it should be accepted, and a fragment the refusal message must
  // contain (empty when accepted).
  const struct {
    std::string pattern;
    bool usable;
    std::string problem_part;
  } cases[] = {
      {"VSR-{yyyy}{MM}-{seq:4}", true, ""},
      {"{yy}{MM}{dd}{seq}", true, ""},
      {"检测-{seq:9}", true, ""},
      {"VSR-{pc}-{seq}", false, "没有设置本机代号"},
      {"", false, "为空"},
      {"VSR-{yyyy}{MM}", false, "没有序号"},
      {"VSR-{seq:0}", false, "{seq:0}"},
      {"VSR-{seq:10}", false, "{seq:10}"},
      {"VSR-{YYYY}-{seq}", false, "{YYYY}"},
      {"VSR-{seq", false, "没有对应的 }"},
      {"VSR-seq}", false, "多余的 }"},
      {"VSR/{seq}", false, "文件名中不能使用的字符 /"},
      {"VSR:{seq}", false, "文件名中不能使用的字符 :"},
      {"VSR\t{seq}", false, "U+0009"},
      {std::string("VSR\xFF{seq}"), false, "不是UTF-8"},
      {"报告编号报告编号报告编号报告编号报告编号报告编号报告编号报告编号报告编号{seq}", false,
       "超过40个字符"},
  };
  for (const auto& c : cases) {
    const std::optional<std::string> problem = NumberPatternProblem(c.pattern);
    // A pattern counts as usable exactly when no problem is returned; the printed message shows
    // why a case went the wrong way.
    EXPECT_EQ(!problem, c.usable) << c.pattern << ": " << problem.value_or("");
    if (problem) {
      EXPECT_NE(problem->find(c.problem_part), std::string::npos) << *problem;
    }
  }
}

// On 8 June 2008, {yy} and {dd} both give "08"; {seq:2} pads to at least two digits but never
// cuts, so 12345 stays whole; {pc} takes the code passed last.
TEST(ReportNumberPattern, MakesTheNumberOfTheDateAndSequence) {
  const std::tm date = Day(2008, 6, 8);
  EXPECT_EQ(ReportNumberOf("VSR-{yyyy}{MM}-{seq:4}", date, 7), "VSR-200806-0007");
  EXPECT_EQ(ReportNumberOf("{yy}{dd}-{seq}-{seq:2}", date, 12345), "0808-12345-12345");
  EXPECT_EQ(ReportNumberOf("检测{seq:3}号", date, 5), "检测005号");
  EXPECT_EQ(ReportNumberOf("VSR-{pc}-{seq:3}", date, 5, "B2"), "VSR-B2-005");
}

TEST(ReportNumberPattern, APcCodeIsAFewLettersOrDigits) {
  // The empty code and the eight-character "LAB0001X" are accepted, while the nine-character
  // "LAB00001X" is refused. The pattern check inside the loop passes "X" as the code, so "{pc}" is
  // usable once a code is given.
  for (const char* code : {"", "A", "b2", "LAB0001X"}) {
    EXPECT_EQ(PcCodeProblem(code), std::nullopt) << code;
    EXPECT_EQ(NumberPatternProblem("{pc}{seq}", "X"), std::nullopt);
  }
  for (const char* code : {"LAB00001X", "A-1", "甲", "A B", "A/B"}) {
    EXPECT_NE(PcCodeProblem(code).value_or("").find("本机代号"), std::string::npos) << code;
  }
}

// Each PC keeps its own counter file, so both start at 001; the {pc} part keeps their numbers
// apart. Taking a number for a {pc} pattern without a code fails and names the missing PC code.
TEST(ReportNumberCounter, TwoPcsWithTheirCodesNeverGiveTheSameNumberFromTheirOwnCounters) {
  test::ScratchDir dir;
  for (const char* pc : {"pc1", "pc2"}) fs::create_directory(dir.Path() / pc);
  const std::string pattern = "VSR-{yyyy}{pc}-{seq:3}";
  const std::tm date = Day(2026, 12, 1);
  EXPECT_EQ(TakeReportNumber(dir.Path() / "pc1" / "n.txt", pattern, date, "A").number,
            "VSR-2026A-001");
  EXPECT_EQ(TakeReportNumber(dir.Path() / "pc2" / "n.txt", pattern, date, "B").number,
            "VSR-2026B-001");
  EXPECT_NE(TakeReportNumber(dir.Path() / "pc1" / "n.txt", pattern, date).failure.find("本机代号"),
            std::string::npos);
}

TEST(ReportNumberCounter, CountsEachMonthOfThePatternOnAndKeepsItsCount) {
  test::ScratchDir dir;
  const fs::path counter = dir.Path() / "numbers.txt";
  const std::string pattern = "VSR-{yyyy}{MM}-{seq:4}";
  std::vector<std::string> numbers;
  // The sequence runs per month the pattern produces: May gets 1 and 2, June 1, and returning to
  // May continues at 3 rather than restarting, and June then continues at 2.
  for (const std::tm& date :
       {Day(2024, 5, 31), Day(2024, 5, 31), Day(2024, 6, 1), Day(2024, 5, 2), Day(2024, 6, 30)}) {
    const TakenNumber taken = TakeReportNumber(counter, pattern, date);
    EXPECT_EQ(taken.failure, "");
    numbers.push_back(taken.number);
  }
  EXPECT_EQ(numbers,
            (std::vector<std::string>{"VSR-202405-0001", "VSR-202405-0002", "VSR-202406-0001",
                                      "VSR-202405-0003", "VSR-202406-0002"}));
  // Each take removes its lock file once it is done.
  EXPECT_FALSE(fs::exists(counter.string() + ".lock"));
}

TEST(ReportNumberCounter, AChangedPatternNeverGivesANumberOutAgain) {
  test::ScratchDir dir;
  const fs::path counter = dir.Path() / "numbers.txt";
  const std::tm date = Day(2024, 6, 1);
  // Takes A1 through A11 under the first pattern.
  for (int i = 0; i < 11; ++i) TakeReportNumber(counter, "A{seq}", date);  // A1 ... A11
  // "A1{seq}" would make A11 of its first sequence; it is passed over.
  EXPECT_EQ(TakeReportNumber(counter, "A1{seq}", date).number, "A12");
  // Back on the old pattern, 12 would spell A12, which was just taken, so it gives 13.
  EXPECT_EQ(TakeReportNumber(counter, "A{seq}", date).number, "A13");
  // The padded pattern also continues at 14 rather than starting again at 001.
  EXPECT_EQ(TakeReportNumber(counter, "A{seq:3}", date).number, "A014");
}

TEST(ReportNumberCounter, ACounterThatCannotBeTrustedGivesNoNumberAndIsLeftAsItWas) {
  test::ScratchDir dir;
  const std::tm date = Day(2024, 6, 1);
  const struct {
    std::string name;
    std::string content;
    fs::perms permissions;
    std::string failure_part;
  } cases[] = {
      {"corrupt", "# numbers\nlast\tVSR-202406-{seq}\tseven\n", fs::perms::owner_all,
       "已损坏（第2行"},
      {"unknown line", "VSR-202406-0001\n", fs::perms::owner_all, "已损坏（第1行"},
      {"twice given out", "used\tA1\nused\tA1\n", fs::perms::owner_all, "已损坏（第2行"},
      {"not text", "used\t\xFF\xFE\n", fs::perms::owner_all, "已损坏（内容不是UTF-8文本"},
      {"read-only", "last\tVSR-202406-{seq}\t3\n", fs::perms::owner_read, "是只读的"},
  };
  // For each bad counter, the file is written, its permissions are set, and one take is attempted.
  // The take must give no number. Its message must contain the counter's path directly followed by
  // the expected fragment, and the file must be left byte for byte as it was.
  for (const auto& c : cases) {
    const fs::path counter = dir.Path() / (c.name + ".txt");
    test::WriteFile(counter, c.content);
    fs::permissions(counter, c.permissions);
    const TakenNumber taken = TakeReportNumber(counter, "VSR-{yyyy}{MM}-{seq:4}", date);
    EXPECT_EQ(taken.number, "") << c.name;
    EXPECT_NE(taken.failure.find(counter.string() + c.failure_part), std::string::npos)
        << c.name << ": " << taken.failure;
    EXPECT_EQ(test::FileContent(counter), c.content) << c.name;
  }
  // A file where its folder should be.
  EXPECT_NE(TakeReportNumber(dir.Path() / "corrupt.txt" / "numbers.txt", "{seq}", date).failure,
            "");
  // No user folder: no counter.
  EXPECT_NE(TakeReportNumber({}, "{seq}", date).failure.find("HOME"), std::string::npos);
}

// A report that was not written gives its number back, so the next report takes it; where a
// number was taken since, the gap is explained in the counter as a void number with its reason.
TEST(ReportNumberCounter, ANumberOfAReportNotWrittenIsGivenBackOrVoidedWithItsReason) {
  test::ScratchDir dir;
  const fs::path counter = dir.Path() / "numbers.txt";
  const std::tm date = Day(2024, 6, 1);
  // ASSERT stops the test here, because every later expectation depends on these numbers.
  ASSERT_EQ(TakeReportNumber(counter, "F-{seq:3}", date).number, "F-001");
  const TakenNumber failed = TakeReportNumber(counter, "F-{seq:3}", date);
  ASSERT_EQ(failed.number, "F-002");
  // F-002 is still the last number taken, so giving it back removes it from the file entirely and
  // the next take hands it out again.
  EXPECT_EQ(ReturnReportNumber(failed, "磁盘空间不足"), std::nullopt);
  EXPECT_EQ(test::FileContent(counter).find("F-002"), std::string::npos)
      << test::FileContent(counter);
  EXPECT_EQ(TakeReportNumber(counter, "F-{seq:3}", date).number, "F-002");

  const TakenNumber first = TakeReportNumber(counter, "F-{seq:3}", date);
  const TakenNumber second = TakeReportNumber(counter, "F-{seq:3}", date);
  ASSERT_EQ(first.number, "F-003");
  // F-004 has been taken since, so F-003 cannot be reused. It is written as a tab-separated void
  // line with its reason, and the newline in the reason becomes a space.
  EXPECT_EQ(ReturnReportNumber(first, "文件超出大小限制\n（写入时）"), std::nullopt);
  EXPECT_NE(test::FileContent(counter).find("void\tF-003\t文件超出大小限制 （写入时）\n"),
            std::string::npos)
      << test::FileContent(counter);
  // F-004 is again the latest number, so it is given back outright and taken again on the next
  // call.
  EXPECT_EQ(ReturnReportNumber(second, "打印失败"), std::nullopt);
  EXPECT_EQ(TakeReportNumber(counter, "F-{seq:3}", date).number, "F-004");
  EXPECT_EQ(TakeReportNumber(counter, "F-{seq:3}", date).number, "F-005");
}

// A counter that loses the numbers this process gave out (deleted, or an older copy put back)
// gives no more: numbering again from an older count would repeat them.
TEST(ReportNumberCounter, ACounterThatLostTheNumbersOfThisRunGivesNoMore) {
  test::ScratchDir dir;
  const std::tm date = Day(2024, 6, 1);
  const struct {
    std::string name;
    std::function<void(const fs::path&, const std::string& before)> change;
  } cases[] = {
      {"deleted", [](const fs::path& counter, const std::string&) { fs::remove(counter); }},
      {"an older copy", [](const fs::path& counter,
                           const std::string& before) { test::WriteFile(counter, before); }},
  };
  for (const auto& c : cases) {
    const fs::path counter = dir.Path() / (c.name + ".txt");
    // Each case takes L1, keeps the file content as it was then, and takes L2. It then deletes the
    // file or puts the older content back.
    ASSERT_EQ(TakeReportNumber(counter, "L{seq}", date).number, "L1");
    const std::string before = test::FileContent(counter);
    ASSERT_EQ(TakeReportNumber(counter, "L{seq}", date).number, "L2");
    c.change(counter, before);
    // The counter no longer records L2, so counting on from it would repeat a number; the take
    // must refuse.
    const TakenNumber taken = TakeReportNumber(counter, "L{seq}", date);
    EXPECT_EQ(taken.number, "") << c.name;
    EXPECT_NE(taken.failure.find("被删除或换成了旧的内容"), std::string::npos) << taken.failure;
    // ReportCounterLost takes no argument, so the loss it reports outlives the failing call.
    EXPECT_TRUE(ReportCounterLost());
  }
}

// A writer waits for the lock as long as another holds it (up to a minute), taking its turn
// with short waits, instead of giving up after a few long ones.
TEST(ReportNumberCounter, AWriterWaitsForALockHeldLongerThanTenSeconds) {
  test::ScratchDir dir;
  const fs::path counter = dir.Path() / "numbers.txt";
  // Holds the same lock file the counter uses, next to it with ".lock" appended; tryLock(0) either
  // takes the lock at once or fails.
  QLockFile held(QString::fromStdString(counter.string() + ".lock"));
  ASSERT_TRUE(held.tryLock(0));
  // The holder thread releases the lock after eleven seconds, so the take below must still be
  // waiting at that point to get W1.
  std::thread holder([&held] {
    std::this_thread::sleep_for(std::chrono::seconds(11));
    held.unlock();
  });
  const TakenNumber taken = TakeReportNumber(counter, "W{seq}", Day(2024, 6, 1));
  // The thread is joined before the checks so that held outlives the thread's unlock.
  holder.join();
  EXPECT_EQ(taken.number, "W1") << taken.failure;
}

TEST(ReportNumberCounter, WritersTakingNumbersAtOnceNeverGetTheSameOne) {
  test::ScratchDir dir;
  const fs::path counter = dir.Path() / "numbers.txt";
  constexpr int kWriters = 4;
  constexpr int kEach = 25;
  std::vector<std::vector<std::string>> taken(kWriters);
  // The latch releases all four writers together, so their takes overlap as much as possible.
  std::latch start(kWriters);
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    // Each writer appends only to its own vector, so the threads share nothing but the counter
    // file.
    writers.emplace_back([&, w] {
      start.arrive_and_wait();
      for (int i = 0; i < kEach; ++i) {
        taken[w].push_back(TakeReportNumber(counter, "N{seq:3}", Day(2024, 6, 1)).number);
      }
    });
  }
  for (std::thread& writer : writers) writer.join();
  std::set<std::string> numbers;
  for (const std::vector<std::string>& some : taken) numbers.insert(some.begin(), some.end());
  // A hundred distinct numbers from a hundred takes means none was given twice. With N001 as the
  // lowest and N100 as the highest, none was skipped either. The three-digit padding makes string
  // order match numeric order.
  EXPECT_EQ(numbers.size(), std::size_t{kWriters * kEach});
  EXPECT_EQ(*numbers.begin(), "N001");
  EXPECT_EQ(*numbers.rbegin(), "N100");
}

}  // namespace
}  // namespace qta
