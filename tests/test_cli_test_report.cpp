// qta-cli writing the test-report form: the documented samples, the bad input it refuses without
// using a number, batches with a fields table, and two programs taking numbers at once.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QLockFile>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/cli_run.h"
#include "support/command_output.h"
#include "support/docx_reader.h"
#include "support/file_content.h"
#include "support/record_file.h"
#include "support/required_tools.h"
#include "support/scratch_dir.h"

namespace qta {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

const fs::path kSamples = QTA_SAMPLES;

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// qta-cli with the user's settings folder in the scratch folder, so that the PC's counter is a
// fresh one there.
test::CliRun RunWithSettingsIn(const fs::path& folder, const Args& args) {
  return test::RunCliAfter("export XDG_CONFIG_HOME=" + Quoted(folder) + ";", args);
}

std::optional<std::string> RawPdfText(const fs::path& pdf) {
  return test::CommandOutput("pdftotext -raw -enc UTF-8 " + Quoted(pdf) + " - 2>/dev/null");
}

// The content of the entry `name` of the .docx; empty where there is none.
std::string Entry(const std::string& docx, const std::string& name) {
  return test::EntryContent(test::ReadZip(docx).value_or(std::vector<test::ZipEntry>{}), name)
      .value_or("");
}

// A settings file in the folder, with the sample's lab and logo, the form on, the pattern and a
// counter of its own beside it; `extra` ends the [report] group (a number_pattern there is the
// file's one).
fs::path SettingsIn(const fs::path& folder, const std::string& extra = "",
                    const std::string& logo = (kSamples / "lab_logo.png").string()) {
  const fs::path file = folder / "lab.ini";
  const bool own_pattern = extra.find("number_pattern=") != std::string::npos;
  test::WriteFile(file, "[lab]\nname=华东机械振动时效检测中心\nlogo=" + logo +
                            "\n[report]\nform=true\n" +
                            (own_pattern ? "" : "number_pattern=T-{seq:3}\n") +
                            "counter_file=numbers.txt\n" + extra);
  return file;
}

TEST(CliTestReport, TheSamplesWriteTheTestReportFormInBothFormats) {
  test::ScratchDir dir;
  const fs::path pdf = dir.Path() / "out.pdf";
  const fs::path docx = dir.Path() / "out.docx";
  const Args samples = {"--settings", (kSamples / "lab.ini").string(), "--fields",
                        (kSamples / "fields.json").string()};
  Args pdf_args = {"report", (kSamples / "example.QTA").string(), pdf.string()};
  pdf_args.insert(pdf_args.end(), samples.begin(), samples.end());
  Args docx_args = {"report", (kSamples / "example.QTA").string(), docx.string(), "--evaluation"};
  docx_args.insert(docx_args.end(), samples.begin(), samples.end());
  ASSERT_EQ(RunWithSettingsIn(dir.Path(), pdf_args).exit_status, 0);
  ASSERT_EQ(RunWithSettingsIn(dir.Path(), docx_args).exit_status, 0);

  // The PC's counter in the user's settings folder gave the numbers.
  const std::string counter = test::FileContent(dir.Path() / "qta" / "report-numbers.txt");
  std::smatch first;
  ASSERT_TRUE(std::regex_search(counter, first, std::regex("used\t(VSR-[0-9]{6}-0001)\n")))
      << counter;
  const std::string number = first[1];

  ASSERT_TRUE(test::Installed("pdftotext", "poppler-utils"));
  const std::optional<std::string> text = RawPdfText(pdf);
  ASSERT_TRUE(text.has_value());
  std::vector<std::string> pages;
  std::istringstream in(*text);
  for (std::string page; std::getline(in, page, '\f');) {
    if (!page.empty()) pages.push_back(page);
  }
  ASSERT_GE(pages.size(), 2u);
  const std::string count = std::to_string(pages.size());
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const std::string page_number = "第 " + std::to_string(p + 1) + " 页 共 " + count + " 页";
    EXPECT_NE(pages[p].find(page_number), std::string::npos) << pages[p];
    EXPECT_NE(pages[p].find("报告编号：" + number), std::string::npos) << pages[p];
    EXPECT_NE(pages[p].find("华东机械振动时效检测中心"), std::string::npos) << pages[p];
  }
  for (const char* part :
       {"振动时效检测报告", "常州恒力重型机械有限公司", "委托单位装配车间", "图1 时效前扫频曲线",
        "图4 时效后扫频曲线", "本报告结果仅对所检工件有效", "批准", "JB/T 5926-2005"}) {
    EXPECT_NE(text->find(part), std::string::npos) << part;
  }
  // The end is marked on the last page, after the signatures.
  const std::string& last = pages.back();
  ASSERT_NE(last.find("（以下空白）"), std::string::npos) << last;
  EXPECT_LT(last.find("批准"), last.find("（以下空白）"));

  // The .docx: the next number in its header, the page numbers as fields in its footer, the
  // outline's heading styles and the logo.
  const std::string next = number.substr(0, number.size() - 1) + "2";
  EXPECT_NE(Entry(docx, "word/header1.xml").find("报告编号：" + next), std::string::npos);
  const std::string footer = Entry(docx, "word/footer1.xml");
  EXPECT_NE(footer.find("w:instr=\" PAGE \""), std::string::npos) << footer;
  EXPECT_NE(footer.find("w:instr=\" NUMPAGES \""), std::string::npos) << footer;
  const std::string styles = Entry(docx, "word/styles.xml");
  EXPECT_NE(styles.find("<w:name w:val=\"heading 1\"/>"), std::string::npos);
  EXPECT_NE(styles.find("<w:outlineLvl w:val=\"1\"/>"), std::string::npos);
  EXPECT_EQ(Entry(docx, "word/media/logo.png").substr(1, 3), "PNG");
  const std::string body = Entry(docx, "word/document.xml");
  for (const char* part : {"<w:tbl>", "图5 时效前后扫频曲线对比", "时效效果评定", "（以下空白）",
                           "<w:pStyle w:val=\"Heading2\"/>", "<w:tblHeader/>",
                           "江苏省常州市新北区黄河西路 666 号", "焊后未加工，外观完好"}) {
    EXPECT_NE(body.find(part), std::string::npos) << part;
  }
  // The lab's conclusion, prefilled with the evaluation's, in a section of its own.
  const std::size_t conclusion = body.find(">检测结论<");
  ASSERT_NE(conclusion, std::string::npos);
  EXPECT_NE(body.find("未观察到 JB/T 5926-2005 5.1 所列的时效效果特征", conclusion),
            std::string::npos);
}

// Where the fields name the workpiece or the date otherwise than the record, the report shows the
// fields' and standard error says so; the same date written otherwise is the same date.
TEST(CliTestReport, FieldsThatContradictTheRecordAreNoted) {
  test::ScratchDir dir;
  const fs::path fields = dir.Path() / "fields.json";
  test::WriteFile(fields, R"({"customer": "甲厂", "inspector": "王工",
                              "workpiece_name": "齿轮箱体", "test_date": "2008年6月18日"})");
  const fs::path out = dir.Path() / "out.docx";
  const test::CliRun run = RunWithSettingsIn(
      dir.Path(), {"report", (kSamples / "example.QTA").string(), out.string(), "--settings",
                   SettingsIn(dir.Path()).string(), "--fields", fields.string()});
  ASSERT_EQ(run.exit_status, 0) << run.err;
  EXPECT_NE(run.err.find("note: " + fields.string() +
                         ": workpiece_name (工件名称) \"齿轮箱体\" differs from the record's "
                         "\"焊接支架\"; the report shows the field's"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(run.err.find("test_date"), std::string::npos) << run.err;
  EXPECT_NE(Entry(out, "word/document.xml").find("齿轮箱体"), std::string::npos);
}

// The fields a test report cannot go without.
constexpr char kRequired[] = R"({"customer": "甲厂", "inspector": "王工"})";

TEST(CliTestReport, BadInputIsToldAndNeitherAReportNorANumberIsMade) {
  test::ScratchDir dir;
  const fs::path out = dir.Path() / "out.pdf";
  const fs::path fields = dir.Path() / "fields.json";
  const fs::path counter = dir.Path() / "numbers.txt";
  const struct {
    std::string name;
    std::string settings_extra;
    std::string logo;
    std::string fields_json;
    std::string counter;  // empty: none yet
    int status;
    std::string told;
  } cases[] = {
      {"missing logo", "", (dir.Path() / "none.png").string(), kRequired, "", 1, "标志图片"},
      {"logo not a picture", "", (kSamples / "fields.json").string(), kRequired, "", 1,
       "不是PNG或JPEG图片"},
      {"field too long", "", (kSamples / "lab_logo.png").string(),
       R"({"inspector": "王工", "customer": ")" + std::string(101, 'x') + R"("})", "", 2,
       "「委托单位」超过100个字符"},
      {"control character", "", (kSamples / "lab_logo.png").string(),
       R"({"customer": "甲厂", "inspector": "王\u0007工"})", "", 2,
       "「检测人员」含有报告中不能使用的字符 U+0007"},
      {"unknown field", "", (kSamples / "lab_logo.png").string(), R"({"custmer": "甲"})", "", 2,
       "unknown field \"custmer\""},
      {"required field empty", "", (kSamples / "lab_logo.png").string(),
       R"({"customer": "甲厂", "inspector": " "})", "", 2,
       "fields.json: the required field inspector (检测人员) is empty"},
      {"pattern without sequence", "number_pattern=T-{yyyy}\n",
       (kSamples / "lab_logo.png").string(), kRequired, "", 2, "没有序号"},
      {"corrupt counter", "", (kSamples / "lab_logo.png").string(), kRequired, "last\tT-{seq}\tx\n",
       1, "未分配报告编号：报告编号计数文件" + counter.string() + "已损坏（第1行无法识别）"},
  };
  for (const auto& c : cases) {
    const fs::path settings = SettingsIn(dir.Path(), c.settings_extra, c.logo);
    test::WriteFile(fields, c.fields_json);
    fs::remove(counter);
    if (!c.counter.empty()) test::WriteFile(counter, c.counter);
    const test::CliRun run =
        test::RunCli({"report", (kSamples / "example.QTA").string(), out.string(), "--settings",
                      settings.string(), "--fields", fields.string()});
    EXPECT_EQ(run.exit_status, c.status) << c.name << ": " << run.err;
    EXPECT_NE(run.err.find(c.told), std::string::npos) << c.name << ": " << run.err;
    EXPECT_FALSE(fs::exists(out)) << c.name;
    EXPECT_EQ(test::FileContent(counter), c.counter) << c.name;
  }
  // A read-only counter is kept as it is, with the number it holds.
  const fs::path settings = SettingsIn(dir.Path());
  test::WriteFile(counter, "last\tT-{seq}\t4\n");
  fs::permissions(counter, fs::perms::owner_read);
  test::WriteFile(fields, kRequired);
  const test::CliRun run =
      test::RunCli({"report", (kSamples / "example.QTA").string(), out.string(), "--settings",
                    settings.string(), "--fields", fields.string()});
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_NE(run.err.find("是只读的"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(out));
  // Fields need the settings that ask for the form.
  EXPECT_EQ(test::RunCli({"report", (kSamples / "example.QTA").string(), out.string(), "--fields",
                          fields.string()})
                .exit_status,
            2);
}

TEST(CliTestReport, ABatchTakesEachRecordsFieldsFromItsRowAndRefusesARecordWithoutOne) {
  test::ScratchDir dir;
  const std::string example = test::ExampleText({});
  for (const char* record : {"in/a.QTA", "in/b/c.QTA", "in/d.QTA"}) {
    fs::create_directories((dir.Path() / record).parent_path());
    test::WriteFile(dir.Path() / record, example);
  }
  const fs::path table = dir.Path() / "fields.csv";
  test::WriteFile(table,
                  "path,customer,inspector\na.QTA,甲厂,王工\nb/c.QTA,\"乙厂, 二车间\",李工\n"
                  "e.QTA,丙厂,\n");
  test::WriteFile(dir.Path() / "in/e.QTA", example);
  const test::CliRun run =
      test::RunCli({"batch", (dir.Path() / "in").string(), (dir.Path() / "out").string(),
                    "--settings", SettingsIn(dir.Path()).string(), "--fields", table.string()});
  EXPECT_EQ(run.exit_status, 1) << run.err;
  EXPECT_NE(Entry(dir.Path() / "out/a.docx", "word/document.xml").find("甲厂"), std::string::npos);
  EXPECT_NE(Entry(dir.Path() / "out/b/c.docx", "word/document.xml").find("乙厂, 二车间"),
            std::string::npos);
  EXPECT_FALSE(fs::exists(dir.Path() / "out/d.docx"));
  const std::string summary = test::FileContent(dir.Path() / "out/summary.csv");
  EXPECT_NE(summary.find("d.QTA,true,检测报告字段文件中没有此记录,"), std::string::npos) << summary;
  EXPECT_NE(summary.find("e.QTA,true,请填写：检测人员,"), std::string::npos) << summary;
  EXPECT_FALSE(fs::exists(dir.Path() / "out/e.docx"));
  std::set<std::string> numbers;
  for (const char* report : {"out/a.docx", "out/b/c.docx"}) {
    const std::string header = Entry(dir.Path() / report, "word/header1.xml");
    std::smatch number;
    ASSERT_TRUE(std::regex_search(header, number, std::regex("T-[0-9]{3}"))) << header;
    numbers.insert(number[0]);
  }
  EXPECT_EQ(numbers, (std::set<std::string>{"T-001", "T-002"}));
}

TEST(CliTestReport, TwoProgramsWritingTestReportsAtOnceNeverGetTheSameNumber) {
  test::ScratchDir dir;
  const fs::path settings = SettingsIn(dir.Path());
  const std::string example = test::ExampleText({});
  constexpr int kRecords = 6;
  std::string table = "path,customer,inspector\n";
  for (const char* side : {"one", "two"}) {
    for (int r = 0; r < kRecords; ++r) {
      fs::create_directories(dir.Path() / side);
      test::WriteFile(dir.Path() / side / ("r" + std::to_string(r) + ".QTA"), example);
      if (side[0] == 'o') table += "r" + std::to_string(r) + ".QTA,甲厂,王工\n";
    }
  }
  const fs::path fields = dir.Path() / "fields.csv";
  test::WriteFile(fields, table);
  std::vector<std::thread> programs;
  std::vector<int> statuses(2, -1);
  for (int p = 0; p < 2; ++p) {
    programs.emplace_back([&, p] {
      const std::string side = p == 0 ? "one" : "two";
      statuses[p] = test::RunCli({"batch", (dir.Path() / side).string(),
                                  (dir.Path() / ("out-" + side)).string(), "--settings",
                                  settings.string(), "--fields", fields.string(), "--jobs", "2"})
                        .exit_status;
    });
  }
  for (std::thread& program : programs) program.join();
  EXPECT_EQ(statuses, (std::vector<int>{0, 0}));
  std::set<std::string> numbers;
  for (const char* side : {"out-one", "out-two"}) {
    for (int r = 0; r < kRecords; ++r) {
      const std::string header =
          Entry(dir.Path() / side / ("r" + std::to_string(r) + ".docx"), "word/header1.xml");
      std::smatch number;
      ASSERT_TRUE(std::regex_search(header, number, std::regex("T-[0-9]{3}"))) << header;
      numbers.insert(number[0]);
    }
  }
  EXPECT_EQ(numbers.size(), std::size_t{2 * kRecords});
  EXPECT_EQ(*numbers.rbegin(), "T-012");
}

// The numbers in the reports' page headers of a batch's output folder.
std::vector<std::string> NumbersIn(const fs::path& out) {
  std::vector<std::string> numbers;
  for (const auto& entry : fs::recursive_directory_iterator(out)) {
    if (entry.path().extension() != ".docx") continue;
    const std::string header = Entry(entry.path(), "word/header1.xml");
    std::smatch number;
    if (std::regex_search(header, number, std::regex("T-[0-9]{3}"))) numbers.push_back(number[0]);
  }
  return numbers;
}

// A batch's fields table giving every record of `records` (named r0.QTA, r1.QTA, …) the required
// fields.
fs::path RequiredFieldsOf(const fs::path& records, int count) {
  const fs::path table = records.parent_path() / (records.filename().string() + "-fields.csv");
  std::string rows = "path,customer,inspector\n";
  for (int r = 0; r < count; ++r) rows += "r" + std::to_string(r) + ".QTA,甲厂,王工\n";
  test::WriteFile(table, rows);
  return table;
}

// Settings, fields and a logo that are no regular files (made in the test's folder) are told with
// what they are, at once: nothing waits on a FIFO or reads a device without end; a file larger
// than its limit is refused by its size.
TEST(CliTestReport, SettingsFieldsAndLogosThatAreNoRegularFilesAreToldAtOnce) {
  test::ScratchDir dir;
  const fs::path out = dir.Path() / "out.pdf";
  fs::create_directory(dir.Path() / "folder");
  ASSERT_EQ(mkfifo((dir.Path() / "fifo").c_str(), 0600), 0);
  const bool have_device =
      mknod((dir.Path() / "zero").c_str(), S_IFCHR | 0600, makedev(1, 5)) == 0;  // as /dev/zero
  if (!have_device) {
    ASSERT_EQ(mkfifo((dir.Path() / "zero").c_str(), 0600), 0);
  }
  const std::string device = have_device ? "是字符设备，不是普通文件" : "是管道，不是普通文件";
  fs::create_symlink("loop", dir.Path() / "loop");
  test::WriteFile(dir.Path() / "large.json",
                  "{\"customer\": \"" + std::string((1 << 20) + 1, 'x') + "\"}");
  const fs::path settings = SettingsIn(dir.Path());
  const struct {
    std::string option;
    std::string file;
    int status;
    std::string told;
  } cases[] = {
      {"--settings", "fifo", 2, "是管道，不是普通文件"},
      {"--settings", "zero", 2, device},
      {"--settings", "folder", 2, "是文件夹，不是普通文件"},
      {"--settings", "loop", 2, "是循环的链接"},
      {"--fields", "fifo", 2, "是管道，不是普通文件"},
      {"--fields", "zero", 2, device},
      {"--fields", "folder", 2, "是文件夹，不是普通文件"},
      {"--fields", "large.json", 2, "超过1 MB"},
      {"logo", "fifo", 1, "是管道，不是普通文件"},
      {"logo", "zero", 1, device},
  };
  for (const auto& c : cases) {
    const std::string path = (dir.Path() / c.file).string();
    Args args = {"report", (kSamples / "example.QTA").string(), out.string()};
    if (c.option == "logo") {
      args.insert(args.end(), {"--settings", SettingsIn(dir.Path(), "", path).string()});
    } else if (c.option == "--fields") {
      args.insert(args.end(), {"--settings", settings.string(), "--fields", path});
    } else {
      args.insert(args.end(), {"--settings", path});
    }
    const test::CliRun run = test::RunCliWithin(60, args);
    EXPECT_EQ(run.exit_status, c.status) << c.option << " " << c.file << ": " << run.err;
    const std::string named = c.option == "logo"         ? "标志图片" + path
                              : c.option == "--settings" ? path + ": 设置文件" + path
                                                         : path + ": ";
    EXPECT_NE(run.err.find(named + c.told), std::string::npos)
        << c.option << " " << c.file << ": " << run.err;
    EXPECT_FALSE(fs::exists(out));
  }
  EXPECT_TRUE(fs::is_fifo(dir.Path() / "fifo"));
  EXPECT_FALSE(fs::exists(dir.Path() / "numbers.txt")) << "no number was taken";
}

// Settings the program does not understand end it with status 2 and the line: a form that is
// neither true nor false (Qt would take "no" for true), text that is not UTF-8.
TEST(CliTestReport, SettingsNotUnderstoodAreToldWithTheirLine) {
  test::ScratchDir dir;
  const fs::path out = dir.Path() / "out.docx";
  for (const auto& [extra, told] : std::vector<std::pair<std::string, std::string>>{
           {"form=no\n", "form=no 无法识别，只能是 true、false、1 或 0"},
           {"pc_code=\xB1\xBE\n", "行不是UTF-8文本"}}) {
    const fs::path file = dir.Path() / "lab.ini";
    test::WriteFile(file, "[report]\nnumber_pattern=T-{seq:3}\ncounter_file=numbers.txt\n" + extra);
    const test::CliRun run = test::RunCli(
        {"report", (kSamples / "example.QTA").string(), out.string(), "--settings", file.string()});
    EXPECT_EQ(run.exit_status, 2) << extra;
    EXPECT_NE(run.err.find(file.string() + ": 设置文件" + file.string() + "第4行"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find(told), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(out));
  }
}

// A report that cannot be written (a limit on file sizes, as a full disk) spends no number: the
// next report gets it.
TEST(CliTestReport, AReportNotWrittenSpendsNoNumber) {
  test::ScratchDir dir;
  const fs::path settings = SettingsIn(dir.Path());
  const fs::path fields = dir.Path() / "fields.json";
  test::WriteFile(fields, kRequired);
  const Args args = {"report",
                     (kSamples / "example.QTA").string(),
                     (dir.Path() / "out.docx").string(),
                     "--settings",
                     settings.string(),
                     "--fields",
                     fields.string()};
  const test::CliRun full = test::RunCliAfter("ulimit -f 1;", args);
  EXPECT_EQ(full.exit_status, 1) << full.err;
  EXPECT_NE(full.err.find("文件超出大小限制"), std::string::npos) << full.err;
  EXPECT_EQ(test::FileContent(dir.Path() / "numbers.txt").find("T-001"), std::string::npos);
  ASSERT_EQ(test::RunCli(args).exit_status, 0);
  EXPECT_EQ(NumbersIn(dir.Path()), std::vector<std::string>{"T-001"});
}

// A counter deleted while a batch takes numbers from it stops the batch: numbering again from
// nothing would give the same numbers twice.
TEST(CliTestReport, ABatchWhoseCounterIsDeletedStopsInsteadOfRepeatingNumbers) {
  test::ScratchDir dir;
  const fs::path settings = SettingsIn(dir.Path());
  const fs::path counter = dir.Path() / "numbers.txt";
  const std::string example = test::ExampleText({});
  constexpr int kRecords = 8;
  for (int r = 0; r < kRecords; ++r) {
    fs::create_directories(dir.Path() / "in");
    test::WriteFile(dir.Path() / "in" / ("r" + std::to_string(r) + ".QTA"), example);
  }
  const fs::path fields = RequiredFieldsOf(dir.Path() / "in", kRecords);
  test::CliRun run;
  std::atomic<bool> ended = false;
  std::thread batch([&] {
    run =
        test::RunCli({"batch", (dir.Path() / "in").string(), (dir.Path() / "out").string(),
                      "--settings", settings.string(), "--fields", fields.string(), "--jobs", "1"});
    ended = true;
  });
  // Once the first number is given out, the counter goes, under its lock so that no writer is
  // halfway through it.
  while (test::FileContent(counter).find("used\t") == std::string::npos) {
    if (ended) {
      batch.join();
      FAIL() << "the batch ended before it gave out a number: " << run.err;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  {
    QLockFile lock(QString::fromStdString(counter.string() + ".lock"));
    ASSERT_TRUE(lock.tryLock(60000));
    fs::remove(counter);
  }
  batch.join();
  EXPECT_EQ(run.exit_status, 1) << run.err;
  EXPECT_NE(run.err.find("stopped after"), std::string::npos) << run.err;
  const std::vector<std::string> numbers = NumbersIn(dir.Path() / "out");
  EXPECT_LT(numbers.size(), std::size_t{kRecords});
  EXPECT_EQ(std::set<std::string>(numbers.begin(), numbers.end()).size(), numbers.size());
  EXPECT_NE(test::FileContent(dir.Path() / "out" / "summary.csv").find("被删除或换成了旧的内容"),
            std::string::npos);
}

// Without a folder of the user's (no HOME) there is nowhere to keep the PC's counter: the report
// is refused instead of counting in a folder of the whole system.
TEST(CliTestReport, NoUserFolderNoCounter) {
  test::ScratchDir dir;
  const fs::path file = dir.Path() / "lab.ini";
  test::WriteFile(file, "[report]\nform=true\nnumber_pattern=T-{seq:3}\n");
  const fs::path fields = dir.Path() / "fields.json";
  test::WriteFile(fields, kRequired);
  const fs::path out = dir.Path() / "out.docx";
  const test::CliRun run = test::RunCliAfter(
      "unset HOME XDG_CONFIG_HOME;", {"report", (kSamples / "example.QTA").string(), out.string(),
                                      "--settings", file.string(), "--fields", fields.string()});
  EXPECT_EQ(run.exit_status, 1) << run.err;
  EXPECT_NE(run.err.find("未设置 HOME"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(out));
}

// Several PCs share one series of numbers through a counter on a shared folder: its lock file
// lies beside it, so programs that reach the folder by different paths (a link, a second mount of
// it, as two PCs mount one share) still take turns.
TEST(CliTestReport, ACounterReachedByTwoPathsNeverGivesTheSameNumberTwice) {
  test::ScratchDir dir;
  fs::create_directories(dir.Path() / "share");
  fs::create_directories(dir.Path() / "mounted");
  fs::create_directory_symlink(dir.Path() / "share", dir.Path() / "linked");
  const std::string example = test::ExampleText({});
  constexpr int kRecords = 5;
  for (const char* pc : {"pc1", "pc2"}) {
    fs::create_directories(dir.Path() / pc);
    for (int r = 0; r < kRecords; ++r) {
      test::WriteFile(dir.Path() / pc / ("r" + std::to_string(r) + ".QTA"), example);
    }
  }
  for (const char* second : {"linked", "mounted"}) {
    SCOPED_TRACE(second);
    fs::remove_all(dir.Path() / "share" / "numbers.txt");
    const auto settings = [&](const char* pc, const fs::path& folder) {
      const fs::path file = dir.Path() / (std::string(pc) + ".ini");
      test::WriteFile(file,
                      "[lab]\nname=检测中心\n[report]\nform=true\n"
                      "number_pattern=T-{seq:3}\ncounter_file=" +
                          (folder / "numbers.txt").string() + "\n");
      return file.string();
    };
    const fs::path out = dir.Path() / ("out-" + std::string(second));
    const auto batch = [&](const char* pc, const std::string& file) {
      return std::string(QTA_CLI) + " batch " + Quoted(dir.Path() / pc) + " " + Quoted(out / pc) +
             " --settings " + Quoted(file) + " --fields " +
             Quoted(RequiredFieldsOf(dir.Path() / pc, kRecords)) + " --jobs 2 >/dev/null 2>&1";
    };
    const std::string pc1 = batch("pc1", settings("pc1", dir.Path() / "share"));
    const std::string pc2 = batch("pc2", settings("pc2", dir.Path() / second));
    // The second mount lives in a mount namespace of the two programs' own.
    const std::string mount = std::string(second) == "mounted"
                                  ? "mount --bind " + Quoted(dir.Path() / "share") + " " +
                                        Quoted(dir.Path() / "mounted") + " && "
                                  : "";
    const std::string script = mount + "{ " + pc1 + " & " + pc2 + "; wait $!; true; }";
    // As root no user namespace is needed (nor could one be made in a chroot).
    const std::string unshare = geteuid() == 0 ? "unshare --mount" : "unshare -r --mount";
    ASSERT_TRUE(test::CommandOutput(unshare + " bash -c " + Quoted(script)))
        << "unshare and mount (util-linux, mount) are needed";
    const std::vector<std::string> numbers = NumbersIn(out);
    EXPECT_EQ(numbers.size(), std::size_t{2 * kRecords});
    EXPECT_EQ(std::set<std::string>(numbers.begin(), numbers.end()).size(), numbers.size());
  }
}

}  // namespace
}  // namespace qta
