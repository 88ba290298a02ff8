// Report numbers: the pattern, and the counter that never gives a number out twice.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <latch>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "report/report_number.h"
#include "support/file_content.h"
#include "support/scratch_dir.h"

namespace qta {
namespace {

namespace fs = std::filesystem;

std::tm Day(int year, int month, int day) {
  std::tm date{};
  date.tm_year = year - 1900;
  date.tm_mon = month - 1;
  date.tm_mday = day;
  return date;
}

TEST(ReportNumberPattern, TakesTheDateAndSequenceTokensAndRefusesWhatCannotMakeANumber) {
  const struct {
    std::string pattern;
    bool usable;
    std::string problem_part;
  } cases[] = {
      {"VSR-{yyyy}{MM}-{seq:4}", true, ""},
      {"{yy}{MM}{dd}{seq}", true, ""},
      {"检测-{seq:9}", true, ""},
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
    EXPECT_EQ(!problem, c.usable) << c.pattern << ": " << problem.value_or("");
    if (problem) {
      EXPECT_NE(problem->find(c.problem_part), std::string::npos) << *problem;
    }
  }
}

TEST(ReportNumberPattern, MakesTheNumberOfTheDateAndSequence) {
  const std::tm date = Day(2008, 6, 8);
  EXPECT_EQ(ReportNumberOf("VSR-{yyyy}{MM}-{seq:4}", date, 7), "VSR-200806-0007");
  EXPECT_EQ(ReportNumberOf("{yy}{dd}-{seq}-{seq:2}", date, 12345), "0808-12345-12345");
  EXPECT_EQ(ReportNumberOf("检测{seq:3}号", date, 5), "检测005号");
}

TEST(ReportNumberCounter, CountsEachMonthOfThePatternOnAndKeepsItsCount) {
  test::ScratchDir dir;
  const fs::path counter = dir.Path() / "settings" / "numbers.txt";  // the folder is made
  const std::string pattern = "VSR-{yyyy}{MM}-{seq:4}";
  std::vector<std::string> numbers;
  for (const std::tm& date :
       {Day(2024, 5, 31), Day(2024, 5, 31), Day(2024, 6, 1), Day(2024, 5, 2), Day(2024, 6, 30)}) {
    const TakenNumber taken = TakeReportNumber(counter, pattern, date);
    EXPECT_EQ(taken.failure, "");
    numbers.push_back(taken.number);
  }
  EXPECT_EQ(numbers,
            (std::vector<std::string>{"VSR-202405-0001", "VSR-202405-0002", "VSR-202406-0001",
                                      "VSR-202405-0003", "VSR-202406-0002"}));
  EXPECT_FALSE(fs::exists(counter.string() + ".lock"));
}

TEST(ReportNumberCounter, AChangedPatternNeverGivesANumberOutAgain) {
  test::ScratchDir dir;
  const fs::path counter = dir.Path() / "numbers.txt";
  const std::tm date = Day(2024, 6, 1);
  for (int i = 0; i < 11; ++i) TakeReportNumber(counter, "A{seq}", date);  // A1 ... A11
  // "A1{seq}" would make A11 of its first sequence; it is passed over.
  EXPECT_EQ(TakeReportNumber(counter, "A1{seq}", date).number, "A12");
  EXPECT_EQ(TakeReportNumber(counter, "A{seq}", date).number, "A13");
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
  // A folder where the counter should be, and a file where its folder should be.
  fs::create_directory(dir.Path() / "folder");
  EXPECT_NE(TakeReportNumber(dir.Path() / "folder", "{seq}", date).failure, "");
  EXPECT_NE(TakeReportNumber(dir.Path() / "corrupt.txt" / "numbers.txt", "{seq}", date).failure,
            "");
}

TEST(ReportNumberCounter, WritersTakingNumbersAtOnceNeverGetTheSameOne) {
  test::ScratchDir dir;
  const fs::path counter = dir.Path() / "numbers.txt";
  constexpr int kWriters = 4;
  constexpr int kEach = 25;
  std::vector<std::vector<std::string>> taken(kWriters);
  std::latch start(kWriters);
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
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
  EXPECT_EQ(numbers.size(), std::size_t{kWriters * kEach});
  EXPECT_EQ(*numbers.begin(), "N001");
  EXPECT_EQ(*numbers.rbegin(), "N100");
}

}  // namespace
}  // namespace qta
