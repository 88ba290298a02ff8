// The test report's fields and the lab settings: what the files give, what the record offers, and
// what cannot go into a report.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/fields_files.h"
#include "lab/lab_settings.h"
#include "lab/report_fields.h"
#include "record/open_command.h"
#include "support/fake_shell.h"
#include "support/file_content.h"
#include "support/record_file.h"
#include "support/scratch_dir.h"
#include "system/native_path.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

namespace fs = std::filesystem;

// Only customer is set in each case, so every problem carries that field's label. 100 characters
// pass and 101 fail with the count. Line breaks, DEL, the C1 control U+0085 and U+FFFF are refused
// by code point, and bytes that stop in the middle of a character are refused as not UTF-8.
TEST(ReportFields, TextsAReportCannotHoldAreNamedWithWhatIsWrong) {
  const struct {
    std::string value;
    std::string problem;  // empty: usable
  } cases[] = {
      {"常州恒力重型机械有限公司", ""},
      {std::string(100, 'x'), ""},
      {std::string(101, 'x'), "「委托单位」超过100个字符（现有101个）"},
      {"甲厂\n乙厂", "「委托单位」含有报告中不能使用的字符 U+000A"},
      {"甲厂\x7F", "「委托单位」含有报告中不能使用的字符 U+007F"},
      {"甲厂\xC2\x85", "「委托单位」含有报告中不能使用的字符 U+0085"},
      {"甲厂\xEF\xBF\xBF", "「委托单位」含有报告中不能使用的字符 U+FFFF"},
      {"甲厂\xE6\x88", "「委托单位」不是UTF-8文本"},
      // Marks that turn text from right to left would print "\u202ELAB" as "BAL".
      {"\u202ELAB", "「委托单位」含有报告中不能使用的字符 U+202E"},
      {"甲\u2067乙", "「委托单位」含有报告中不能使用的字符 U+2067"},
      {"\u200F甲", "「委托单位」含有报告中不能使用的字符 U+200F"},
      {"<甲&乙> \"厂\"", ""},  // markup characters are text like any other
  };
  // A new ReportFields each time leaves every other field empty, and empty fields give no problem
  // here; which fields must be filled is the job of MissingFields.
  for (const auto& c : cases) {
    ReportFields fields;
    fields.customer = c.value;
    const std::vector<std::string> problems = FieldProblems(fields);
    EXPECT_EQ(problems,
              c.problem.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.problem})
        << c.value;
  }
}

TEST(ReportFields, TheRecordOffersTheWorkpieceAndTheDateOverTheLastReportsButNotOverGivenOnes) {
  test::FakeShell shell;
  Viewer v(shell);
  v.Summary.component = "焊接支架";
  v.Summary.completion_time = "2008-06-18 15:42";
  ReportFields last;
  last.customer = "恒力机械";
  last.workpiece_name = "大齿轮";
  last.test_date = "2008-01-02";
  // OfferedFields takes the workpiece from the record's component, and the date part of its
  // completion time ("2008-06-18 15:42" gives "2008-06-18"), over the last report's values. The
  // customer, which the summary does not hold, comes from the last report.
  const ReportFields offered = OfferedFields(last, v);
  EXPECT_EQ(offered.customer, "恒力机械");
  EXPECT_EQ(offered.workpiece_name, "焊接支架");
  EXPECT_EQ(offered.test_date, "2008-06-18");
  // CompletedFields keeps each value the last report gives and fills from the record only where it
  // gives none, as the call with empty fields shows.
  const ReportFields completed = CompletedFields(last, v);
  EXPECT_EQ(completed.workpiece_name, "大齿轮");
  EXPECT_EQ(completed.test_date, "2008-01-02");
  EXPECT_EQ(CompletedFields({}, v).workpiece_name, "焊接支架");
  // A record without a summary offers nothing.
  v.Summary = {};
  // With the summary cleared the record has nothing to offer, so the last report's workpiece
  // stands.
  EXPECT_EQ(OfferedFields(last, v).workpiece_name, "大齿轮");
}

// With the evaluation in the report, the lab's conclusion is offered as the evaluation's, and
// given where the fields file has none.
TEST(ReportFields, TheEvaluationOffersItsConclusion) {
  test::FakeShell shell;
  Viewer v(shell);
  ASSERT_TRUE(OpenRecordFile(v, test::DataPath("evaluation_effect.QTA")).Loaded());
  ReportFields last;
  last.conclusion = "上次的结论";
  // While Report_Evaluation is unset the evaluation is not in the report, and the last conclusion
  // is offered unchanged.
  EXPECT_EQ(OfferedFields(last, v).conclusion, "上次的结论");
  v.Report_Evaluation = true;
  const std::string evaluation = "达到振动时效工艺效果（JB/T 5926-2005 5.1：a、b、c、d、e 成立）";
  // Once it is set, the evaluation's verdict replaces the last conclusion in what is offered, but
  // CompletedFields still keeps a conclusion the given fields already hold.
  EXPECT_EQ(OfferedFields(last, v).conclusion, evaluation);
  EXPECT_EQ(CompletedFields({}, v).conclusion, evaluation);
  EXPECT_EQ(CompletedFields(last, v).conclusion, "上次的结论");
}

// The conclusion may hold line breaks, each line checked and the whole limited; no other field
// may.
TEST(ReportFields, OnlyTheConclusionTakesLines) {
  ReportFields fields;
  // Line breaks, a trailing one included, are allowed in the conclusion, but a BEL on any of its
  // lines is still refused.
  fields.conclusion = "达到时效工艺要求。\n建议复测尺寸。\n";
  EXPECT_TRUE(FieldProblems(fields).empty());
  fields.conclusion = "甲\n乙\a";
  EXPECT_EQ(FieldProblems(fields),
            std::vector<std::string>{"「检测结论」含有报告中不能使用的字符 U+0007"});
  // 600 plus 401 characters make 1001 against the limit of 1000, so the line break between them is
  // not counted.
  fields.conclusion = std::string(600, 'x') + "\n" + std::string(401, 'y');
  EXPECT_EQ(FieldProblems(fields),
            std::vector<std::string>{"「检测结论」超过1000个字符（现有1001个）"});
  fields.conclusion.clear();
  // The same line break in the sample condition is refused as a forbidden character.
  fields.sample_condition = "完好\n无锈";
  EXPECT_EQ(FieldProblems(fields),
            std::vector<std::string>{"「样品状态」含有报告中不能使用的字符 U+000A"});
}

TEST(ReportFields, ATestReportNeedsTheCustomerTheWorkpieceAndTheInspector) {
  ReportFields fields;
  // The three required labels come in a fixed order: customer, workpiece, inspector.
  EXPECT_EQ(MissingFields(fields), (std::vector<std::string>{"委托单位", "工件名称", "检测人员"}));
  fields.customer = "甲厂";
  fields.workpiece_name = "焊接支架";
  // An ideographic space followed by an ASCII space counts as blank, so the inspector is still
  // missing. MissingFieldsText puts the labels after its request prefix.
  fields.inspector = "　 ";  // blanks alone are no name
  EXPECT_EQ(MissingFields(fields), std::vector<std::string>{"检测人员"});
  EXPECT_EQ(MissingFieldsText(MissingFields(fields)), "请填写：检测人员");
  fields.inspector = "王工";
  EXPECT_TRUE(MissingFields(fields).empty());
}

TEST(ReportFields, TheWorkpieceAndTheDateAreCheckedAgainstTheRecord) {
  ReportFields record;
  record.workpiece_name = "齿轮箱体";
  record.test_date = "2024-05-21";
  // Only the workpiece and the date are compared, and a given field left empty takes the record's
  // value and so differs from nothing. Trailing blanks are ignored and dates are compared as
  // dates, so "2024-5-21" and the written-out year, month and day form both equal "2024-05-21"; a
  // date that cannot be read is compared as text.
  const struct {
    std::string name;
    std::string date;
    std::vector<std::string> differ;  // the keys of the fields that differ
  } cases[] = {
      {"", "", {}},  // the record's are taken
      {"齿轮箱体 ", "2024-5-21", {}},
      {"齿轮箱体", "2024年5月21日", {}},
      {"焊接支架", "2008-06-18", {"workpiece_name", "test_date"}},
      {"", "2024-05-22", {"test_date"}},
      {"", "五月二十一日", {"test_date"}},  // no date to compare: the texts differ
  };
  for (const auto& c : cases) {
    ReportFields given;
    given.workpiece_name = c.name;
    given.test_date = c.date;
    std::vector<std::string> differ;
    for (const RecordMismatch& mismatch : RecordMismatches(given, record)) {
      // Each mismatch points to its field's descriptor, and the record value it carries must equal
      // the record member that descriptor names.
      differ.push_back(mismatch.field->key);
      EXPECT_EQ(mismatch.record, record.*mismatch.field->member);
    }
    EXPECT_EQ(differ, c.differ) << c.name << " " << c.date;
  }
  // A record that knows nothing contradicts nothing.
  EXPECT_TRUE(RecordMismatches(record, ReportFields{}).empty());
}

TEST(ReportFieldsFiles, JsonGivesTheFieldsItNamesAndRefusesWhatItCannotUnderstand) {
  std::string problem;
  // FieldsFromJson returns the fields or nothing, writing the reason into problem. Fields the JSON
  // does not name stay empty.
  const std::optional<ReportFields> fields =
      cli::FieldsFromJson(R"({"customer": "恒力机械", "weight": "1.2 t"})", problem);
  ASSERT_TRUE(fields) << problem;
  EXPECT_EQ(fields->customer, "恒力机械");
  EXPECT_EQ(fields->weight, "1.2 t");
  EXPECT_EQ(fields->inspector, "");

  const struct {
    std::string json;
    std::string problem_part;
  } refused[] = {
      {R"({"custmer": "甲"})", "unknown field \"custmer\""},
      {R"({"weight": 1.2})", "the field \"weight\" is not a string"},
      {R"(["甲"])", "not a JSON object"},
      {R"({"customer": "甲")", "not JSON"},
      {R"({"customer": "甲\ud800"})", "half of a UTF-16 surrogate pair (\\ud800)"},
      {R"({"customer": "\udc00甲"})", "(\\udc00)"},
  };
  // Each refusal is matched by part of its reason: a misspelt key, a number where text belongs, an
  // array, JSON cut short, and a lone high or low surrogate escape, which cannot become UTF-8.
  for (const auto& c : refused) {
    problem.clear();
    EXPECT_FALSE(cli::FieldsFromJson(c.json, problem)) << c.json;
    EXPECT_NE(problem.find(c.problem_part), std::string::npos) << problem;
  }
}

TEST(ReportFieldsFiles, CsvGivesEachRecordItsRowAndRefusesWhatItCannotUnderstand) {
  std::string problem;
  // The table starts with a UTF-8 byte-order mark, mixes CRLF and LF rows, and quotes a customer
  // that holds a comma and doubled quotes. The last row's trailing empty inspector becomes an
  // empty field. Rows are keyed by their path as written.
  const std::optional<std::map<std::string, ReportFields>> table = cli::FieldsFromCsv(
      "\xEF\xBB\xBF"
      "path,customer,inspector\r\n"
      "a/x.QTA,恒力机械,王工\r\n"
      "b.QTA,\"甲厂, \"\"二车间\"\"\",\n",
      problem);
  ASSERT_TRUE(table) << problem;
  ASSERT_EQ(table->size(), 2u);
  EXPECT_EQ(table->at("a/x.QTA").customer, "恒力机械");
  EXPECT_EQ(table->at("a/x.QTA").inspector, "王工");
  EXPECT_EQ(table->at("b.QTA").customer, "甲厂, \"二车间\"");
  EXPECT_EQ(table->at("b.QTA").inspector, "");
  // A path that begins like a formula may be written as the summary table shows it, after a "'";
  // rows of records not wanted are checked but not kept.
  const std::optional<std::map<std::string, ReportFields>> wanted =
      cli::FieldsFromCsv("path,customer\n'=c.QTA,甲\n'-d.QTA,乙\nother.QTA,丙\n", problem,
                         [](const std::string& path) { return path != "other.QTA"; });
  // The leading "'" is removed from a path, so the rows are found under "=c.QTA" and "-d.QTA". The
  // row the filter rejects leaves no entry.
  ASSERT_TRUE(wanted) << problem;
  EXPECT_EQ(wanted->at("=c.QTA").customer, "甲");
  EXPECT_EQ(wanted->at("-d.QTA").customer, "乙");
  EXPECT_EQ(wanted->count("other.QTA"), 0u);

  // The header counts as row 1. A path written once with "'" and once without is the same path.
  // Field problems carry the row and the path. A UTF-16 byte-order mark is reported so that the
  // table can be saved again as UTF-8.
  const struct {
    std::string csv;
    std::string problem_part;
  } refused[] = {
      {"customer,inspector\nx,y\n", "row 1: no column \"path\""},
      {"path,custmer\nx,y\n", "row 1: unknown column \"custmer\""},
      {"path,customer,customer\nx,y,z\n", "row 1: repeated column \"customer\""},
      {"path,customer\nx\n", "row 2: 1 fields where the header has 2"},
      {"path,customer\nx,y\nx,z\n", "row 3: the path x is given twice"},
      {"path,customer\nx,\"y\n", "not closed"},
      {"", "no header"},
      {"path,customer\nx,\u202eLAB\n", "row 2: x: 「委托单位」含有报告中不能使用的字符 U+202E"},
      {"path,customer\n'=x,y\n=x,z\n", "row 3: the path =x is given twice"},
      {std::string("\xFF\xFEp\0a\0t\0h\0", 10), "UTF-16 text; save the table as UTF-8"},
      {"path,\xC9\xCF\n", "row 1: not UTF-8 text"},
  };
  for (const auto& c : refused) {
    problem.clear();
    EXPECT_FALSE(cli::FieldsFromCsv(c.csv, problem)) << c.csv;
    EXPECT_NE(problem.find(c.problem_part), std::string::npos) << problem;
  }
}

TEST(LabSettingsFile, TheSampleReadsAsDocumentedAndPathsAreTakenFromItsFolder) {
  LabSettings settings;
  // nullopt means the file was read. A relative logo path is resolved against the settings file's
  // folder and normalized, and the counter path ends in its own file name.
  ASSERT_EQ(ReadLabSettings(fs::path(QTA_SAMPLES) / "lab.ini", settings), std::nullopt);
  EXPECT_EQ(settings.lab_name, "华东机械振动时效检测中心");
  EXPECT_EQ(settings.telephone, "0519-86000000");
  EXPECT_EQ(settings.logo_path, (fs::path(QTA_SAMPLES) / "lab_logo.png").lexically_normal());
  EXPECT_EQ(settings.number_pattern, "VSR-{yyyy}{MM}-{seq:4}");
  EXPECT_TRUE(settings.test_report_form);
  EXPECT_EQ(fs::path(settings.counter_path).filename(), "report-numbers.txt");
  EXPECT_EQ(LabSettingsProblems(settings), std::vector<std::string>{});
}

// Settings that name no counter take the PC's own, and the PC's own is written as none: the one
// rule of the settings file, the dialog and the report without a settings file.
TEST(LabSettingsFile, SettingsThatNameNoCounterTakeThePcsOwn) {
  // An empty counter and the PC's own path both mean the PC's counter, so CounterPathOf gives the
  // PC path for either and IsPcCounter is true for both. Any other path is kept as given.
  const std::string pc = PathString(PcCounterPath());
  ASSERT_FALSE(pc.empty());
  const std::string shared = (fs::path(QTA_SAMPLES) / "numbers.txt").string();
  const struct {
    std::string named;
    std::string counter;
    bool pc_counter;
  } cases[] = {{"", pc, true}, {pc, pc, true}, {shared, shared, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(CounterPathOf(c.named), c.counter) << c.named;
    EXPECT_EQ(IsPcCounter(c.named), c.pc_counter) << c.named;
  }
}

TEST(LabSettingsFile, WhatTheDialogWritesReadsBackWithTheLastReportsFields) {
  test::ScratchDir dir;
  // WriteLabSettings creates the missing "new" folder. RememberFields stores the last report's
  // fields in the same file, and the settings still read back unchanged after it.
  const fs::path file = dir.Path() / "new" / "lab.ini";  // the folder is made
  LabSettings written;
  written.lab_name = "检测中心, 二部";  // a comma, which ini files take as a list
  written.address = "常州";
  written.logo_path = (dir.Path() / "logo.png").string();
  written.number_pattern = "R{yy}-{seq:3}";
  written.test_report_form = true;
  ASSERT_EQ(WriteLabSettings(file, written), std::nullopt);
  ReportFields fields;
  fields.customer = "恒力机械";
  fields.inspector = "王工";
  ASSERT_EQ(RememberFields(file, fields), std::nullopt);

  LabSettings read;
  ASSERT_EQ(ReadLabSettings(file, read), std::nullopt);
  EXPECT_EQ(read.lab_name, written.lab_name);
  EXPECT_EQ(read.address, written.address);
  EXPECT_EQ(read.logo_path, written.logo_path);
  EXPECT_EQ(read.number_pattern, written.number_pattern);
  EXPECT_TRUE(read.test_report_form);
  // Fields that were never remembered read back empty.
  const ReportFields remembered = RememberedFields(file);
  EXPECT_EQ(remembered.customer, "恒力机械");
  EXPECT_EQ(remembered.inspector, "王工");
  EXPECT_EQ(remembered.material, "");
  // ContactLines gives a line only for contact details that are set; with only the address set,
  // that is one labelled line.
  EXPECT_EQ(ContactLines(read), std::vector<std::string>{"地址：常州"});
}

// A value is the text after "=" exactly as written (";", "," and "@" are text), and what is
// written reads back the same, the file's comments kept.
TEST(LabSettingsFile, ValuesAreTakenExactlyAsWrittenAndReadBackAsTheyWereWritten) {
  test::ScratchDir dir;
  const fs::path file = dir.Path() / "lab.ini";
  const struct {
    std::string line;
    std::string name;
  } read[] = {
      {"name=A;B", "A;B"},
      {"name=A,B,C", "A,B,C"},
      {"name=A, 1", "A, 1"},
      {"name=@Rect(1 2 3 4)", "@Rect(1 2 3 4)"},
      {"name = 华东检测中心 ", "华东检测中心"},
      {"name=C:\\lab\\one", "C:\\lab\\one"},
      {R"(name=" quoted \" \\ ")", R"( quoted " \ )"},
      {"name=", ""},
  };
  for (const auto& c : read) {
    test::WriteFile(file, "[lab]\n" + c.line + "\n");
    LabSettings settings;
    ASSERT_EQ(ReadLabSettings(file, settings), std::nullopt) << c.line;
    EXPECT_EQ(settings.lab_name, c.name) << c.line;
  }

  // The file starts with comments and CRLF line ends. Each name is written over the previous one
  // and read back, so the writer must quote or escape whatever the reader would otherwise trim or
  // strip.
  test::WriteFile(file, "; 说明\r\n[lab]\r\nname=旧\r\n; 地址\r\naddress=常州\r\n");
  for (const std::string& name :
       {std::string("A;B"), std::string("A, B"), std::string("@Rect(1 2 3 4)"),
        std::string(" 前后空格 "), std::string("\"引号\""), std::string("C:\\lab\\")}) {
    LabSettings written;
    ASSERT_EQ(ReadLabSettings(file, written), std::nullopt);
    written.lab_name = name;
    ASSERT_EQ(WriteLabSettings(file, written), std::nullopt);
    LabSettings back;
    ASSERT_EQ(ReadLabSettings(file, back), std::nullopt) << test::FileContent(file);
    EXPECT_EQ(back.lab_name, name) << test::FileContent(file);
    EXPECT_EQ(back.address, "常州");
  }
  // After six rewrites the leading comment, the comment above address and the CRLF line ends are
  // all still in place.
  const std::string kept = test::FileContent(file);
  EXPECT_TRUE(kept.starts_with("; 说明\r\n[lab]\r\nname=")) << kept;
  EXPECT_NE(kept.find("\r\n; 地址\r\naddress=常州\r\n"), std::string::npos) << kept;
}

// The form is on only for true or 1 and off only for false or 0 (or no line); the text is UTF-8
// and names only keys the settings have. Anything else is told with its line.
TEST(LabSettingsFile, WhatIsNotUnderstoodIsToldWithItsLine) {
  test::ScratchDir dir;
  const fs::path file = dir.Path() / "lab.ini";
  const std::string named = "设置文件" + file.string();
  const struct {
    std::string text;
    std::optional<bool> form;  // nothing: refused
    std::string told;
  } cases[] = {
      {"[report]\nform=true\n", true, ""},
      {"[report]\nform=1\n", true, ""},
      {"[report]\nform=false\n", false, ""},
      {"[report]\nform=0\n", false, ""},
      {"[report]\n", false, ""},
      {"[lab]\n\n[report]\nform=no\n", std::nullopt,
       "第4行：form=no 无法识别，只能是 true、false、1 或 0"},
      {"[report]\nform=off\n", std::nullopt, "第2行：form=off 无法识别"},
      {"[report]\nform=否\n", std::nullopt, "第2行：form=否 无法识别"},
      {"[report]\nform=TRUE\n", std::nullopt, "第2行：form=TRUE 无法识别"},
      {"[report]\nform=\n", std::nullopt, "第2行：form= 无法识别"},
      {"[lab]\nname=\xBB\xAA\xB6\xAB\n", std::nullopt, "第2行不是UTF-8文本"},  // GBK
      {"[lab]\nnmae=甲\n", std::nullopt, "第2行：[lab] 中没有 nmae 这一项"},
      {"[lab]\nname=甲\nname=乙\n", std::nullopt, "第3行：name 重复出现"},
      {"[lab\nname=甲\n", std::nullopt, "第1行无法识别"},
  };
  for (const auto& c : cases) {
    test::WriteFile(file, c.text);
    LabSettings settings;
    const std::optional<std::string> problem = ReadLabSettings(file, settings);
    // A refused file leaves the form off.
    if (!c.form) {
      EXPECT_TRUE(problem.value_or("").starts_with(named + c.told)) << problem.value_or("");
      EXPECT_FALSE(settings.test_report_form) << c.text;
      continue;
    }
    EXPECT_EQ(problem, std::nullopt) << c.text;
    EXPECT_EQ(settings.test_report_form, *c.form) << c.text;
  }
}

TEST(LabSettingsFile, AMissingFileAndSettingsThatCannotMakeAReportAreTold) {
  test::ScratchDir dir;
  LabSettings settings;
  // A missing file is reported with a message saying it does not exist; the test looks only for
  // that word.
  EXPECT_NE(ReadLabSettings(dir.Path() / "none.ini", settings).value_or("").find("不存在"),
            std::string::npos);
  const fs::path file = dir.Path() / "lab.ini";
  // The file itself reads without error. The 61-character name, one over the limit of 60, and the
  // number pattern without {seq} are found only by LabSettingsProblems, in that order.
  test::WriteFile(file, "[lab]\nname=" + std::string(61, 'x') +
                            "\n[report]\nform=true\nnumber_pattern=VSR-{yyyy}\n");
  ASSERT_EQ(ReadLabSettings(file, settings), std::nullopt);
  EXPECT_EQ(LabSettingsProblems(settings),
            (std::vector<std::string>{"「实验室名称」超过60个字符（现有61个）",
                                      "报告编号格式中没有序号 {seq}，编号会重复"}));
}

}  // namespace
}  // namespace qta
