// qta-cli writing the test-report form: the documented samples, the bad input it refuses without
// using a number, batches with a fields table, and two programs taking numbers at once.
#include <gtest/gtest.h>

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
// counter of its own beside it; `extra` ends the [report] group.
fs::path SettingsIn(const fs::path& folder, const std::string& extra = "",
                    const std::string& logo = (kSamples / "lab_logo.png").string()) {
  const fs::path file = folder / "lab.ini";
  test::WriteFile(file, "[lab]\nname=华东机械振动时效检测中心\nlogo=" + logo +
                            "\n[report]\nform=true\nnumber_pattern=T-{seq:3}\n"
                            "counter_file=numbers.txt\n" +
                            extra);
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

}  // namespace
}  // namespace qta
