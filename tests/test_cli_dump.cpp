// Runs the real qta-cli binary and reads its JSON.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/cli_run.h"
#include "tests/support/record_file.h"

namespace qta {
namespace {

// A run of qta-cli with its standard output read as JSON.
struct DumpRun : test::CliRun {
  // Standard output parsed as JSON. It is an empty object when the output is not a JSON object.
  QJsonObject json;
};

// Runs the CLI, parses its output, then moves the run into the base part of the aggregate.
DumpRun RunCliJson(const std::vector<std::string>& args) {
  test::CliRun run = test::RunCli(args);
  const QJsonObject json = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
  return {std::move(run), json};
}

// The output must be valid UTF-8 JSON, whatever the record held.
void ExpectValidJson(const std::string& out) {
  QJsonParseError error;
  // fromJson reports any syntax error through error.
  QJsonDocument::fromJson(QByteArray::fromStdString(out), &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
  // fromUtf8 turns invalid sequences into U+FFFD, so the round trip matches only if the bytes were
  // valid UTF-8.
  EXPECT_EQ(QString::fromUtf8(out).toStdString(), out) << "not valid UTF-8";
}

// Collects an array's strings. A value that is not an array gives an empty vector, and an element
// that is not a string gives "".
std::vector<std::string> Texts(const QJsonValue& array) {
  std::vector<std::string> texts;
  for (const QJsonValue& value : array.toArray()) texts.push_back(value.toString().toStdString());
  return texts;
}

TEST(CliDump, ExampleShowsTheCompletedLoad) {
  const DumpRun run = RunCliJson({"dump", test::ExamplePath()});
  ASSERT_EQ(run.exit_status, 0) << run.err;
  ExpectValidJson(run.out);
  EXPECT_TRUE(run.err.empty());
  const QJsonObject& json = run.json;
  EXPECT_TRUE(json["loaded"].toBool());
  EXPECT_TRUE(Texts(json["messages"]).empty());
  // The caption is the viewer title followed by the record's absolute path.
  EXPECT_EQ(json["caption"].toString().toStdString(),
            "QTA-50 时效文件查看器 " + std::filesystem::absolute(test::ExamplePath()).string());
  EXPECT_TRUE(Texts(json["notes"]).empty());
  EXPECT_FALSE(json["notes_visible"].toBool());
  const std::vector<std::string> summary = Texts(json["summary"]);
  ASSERT_EQ(summary.size(), 11u);
  // The leading full-width spaces of the summary line are kept.
  EXPECT_EQ(summary[9], "　　　　　谐振点加速度降低0.3G。");
  EXPECT_EQ(json["stage_count"].toInt(), 3);
  EXPECT_EQ(json["stage_span"].toArray().size(), 10);
  EXPECT_EQ(json["work_data"].toArray().size(), 14);
  EXPECT_EQ(json["stages"].toArray()[1].toObject()["speed"].toDouble(), 3200);
  EXPECT_EQ(json["stages"].toArray()[1].toObject()["points"].toArray().size(), 2);

  // Each chart is keyed by its name. "bottom" holds the x-axis minimum and maximum.
  const QJsonObject scan = json["charts"]["Chart_Scan"].toObject();
  EXPECT_EQ(scan["bottom"].toArray(), (QJsonArray{2000, 8000}));
  EXPECT_EQ(scan["series"]["Series1"].toArray().size(), 3);
  // A labelled point is [x, y, label].
  EXPECT_EQ(scan["series"]["Series1_MK"].toArray()[0].toArray()[2].toString(), "2200  4.1");
  // Integer operator[] indexes arrays and string operator[] indexes objects, so the chain reaches
  // the first labelled point of Series3_MK.
  EXPECT_EQ(json["charts"]["Chart_Check"]["series"]["Series3_MK"][0][2].toString(), "2210  3.8");
  EXPECT_EQ(json["charts"]["Chart_Work_0"]["bottom"].toArray(), (QJsonArray{0, 1200}));
  // Points without a label are [x, y]; numbers read back to the same double.
  EXPECT_EQ(json["charts"]["Chart_Work_0"]["series"]["Series20"].toArray(),
            (QJsonArray{QJsonArray{0, 1.5}, QJsonArray{1, 1.52}, QJsonArray{2, 1.49}}));
  EXPECT_EQ(json["labels"]["Label_Time"]["text"].toString(), "时效时间：20分钟");
  EXPECT_EQ(json["labels"]["Label_Sv"]["text"].toString(), "时效转速：3000 rpm");
  EXPECT_TRUE(json["timer_enabled"].toBool());
  EXPECT_FALSE(json["move_ready"].toBool());
}

TEST(CliDump, PageClicksThroughTheStages) {
  // Expected texts of the left button, the page counter and the right button, plus the work
  // chart's x-axis maximum.
  struct Row {
    const char* page;
    const char* left;
    const char* n;
    const char* reft;
    double axis_max;
  };
  // Pages past the end show as page 1, and 0 or negative pages as the first page: 99 matches 1,
  // and -1 matches 0.
  for (const Row& row :
       {Row{"1", "1 <<", "2", ">> ]", 600}, Row{"99", "1 <<", "2", ">> ]", 600},
        Row{"-1", "[ <<", "1", ">> 2", 1200}, Row{"0", "[ <<", "1", ">> 2", 1200}}) {
    const DumpRun run = RunCliJson({"dump", test::ExamplePath(), "--page", row.page});
    ASSERT_EQ(run.exit_status, 0) << row.page;
    const QJsonValue labels = run.json["labels"];
    EXPECT_EQ(labels["SpeedButton_Left"]["text"].toString(), row.left) << row.page;
    EXPECT_EQ(labels["Label_n"]["text"].toString(), row.n) << row.page;
    EXPECT_EQ(labels["SpeedButton_Reft"]["text"].toString(), row.reft) << row.page;
    EXPECT_EQ(run.json["charts"]["Chart_Work_0"]["bottom"][1].toDouble(), row.axis_max) << row.page;
  }
  // Page 1 draws stage 1's two points in Series20.
  const DumpRun second = RunCliJson({"dump", test::ExamplePath(), "--page", "1"});
  EXPECT_EQ(second.json["charts"]["Chart_Work_0"]["series"]["Series20"].toArray(),
            (QJsonArray{QJsonArray{0, 1.4}, QJsonArray{1, 1.38}}));
  EXPECT_EQ(second.json["stage_now"].toInt(), 1);
}

// The stages key holds each stage as the aging chart draws it, in the order of x.
TEST(CliDump, StagesAreDrawnAsTheChartDrawsThem) {
  // Stage 0's last pair moved to its front: times 4, 0, 2 in the file.
  const test::RecordFile unsorted(
      test::ExampleWith({test::Inserted(14, {"4", "149"}), test::Removed(18, 19)}));
  // Stage 0's points are stored out of time order. Both the stages key and the chart must list
  // them sorted by x.
  const DumpRun run = RunCliJson({"dump", unsorted.Path()});
  ASSERT_EQ(run.exit_status, 0) << run.err;
  const QJsonArray drawn{QJsonArray{0, 1.5}, QJsonArray{1, 1.52}, QJsonArray{2, 1.49}};
  EXPECT_EQ(run.json["stages"][0]["points"].toArray(), drawn);
  EXPECT_EQ(run.json["charts"]["Chart_Work_0"]["series"]["Series20"].toArray(), drawn);
}

TEST(CliDump, FailedLoadPrintsTheJsonAndTheMessage) {
  // Loading fails, yet the JSON is still printed, and the run exits 1.
  const DumpRun run = RunCliJson({"dump", test::DataPath("no_such_file.QTA")});
  EXPECT_EQ(run.exit_status, 1);
  ExpectValidJson(run.out);
  EXPECT_FALSE(run.json["loaded"].toBool());
  EXPECT_EQ(Texts(run.json["messages"]),
            std::vector<std::string>{"打开文件错误，请核对文件及文件名或路径......\n文件：" +
                                     test::DataPath("no_such_file.QTA") + "\n原因：文件不存在"});
  EXPECT_NE(run.err.find("打开文件错误，请核对文件及文件名或路径......"), std::string::npos);
  // On a failed load the summary holds only its heading.
  EXPECT_EQ(Texts(run.json["summary"]), std::vector<std::string>{"时效小结："});
  // Why it failed, beside the operator's message.
  const std::string reason = run.json["reason"].toString().toStdString();
  EXPECT_NE(reason.find("no such file"), std::string::npos) << reason;
  // The same reason is repeated on standard error after "reason: ".
  EXPECT_NE(run.err.find("reason: " + reason), std::string::npos) << run.err;
}

TEST(CliDump, ReasonOnlyForTheGeneralFailure) {
  const test::RecordFile no_sweep_end(test::ExampleWith({test::Removed(10)}));
  // The example without the sweep's end marker fails with its own message, so no "reason" key is
  // added.
  const DumpRun run = RunCliJson({"dump", no_sweep_end.Path()});
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_FALSE(run.json.contains("reason"));
  EXPECT_TRUE(RunCliJson({"dump", test::ExamplePath()}).json.contains("loaded"));
  // A successful load has no "reason" key either.
  EXPECT_FALSE(RunCliJson({"dump", test::ExamplePath()}).json.contains("reason"));
}

TEST(CliDump, WrongArgumentsExitWithTwo) {
  // No path, --page without a value, --page given a non-number or a fraction, and two paths. Each
  // must exit 2 and print nothing on standard output.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"dump"},
        {"dump", test::ExamplePath(), "--page"},
        {"dump", test::ExamplePath(), "--page", "x"},
        {"dump", test::ExamplePath(), "--page", "1.5"},
        {"dump", test::ExamplePath(), test::ExamplePath()}}) {
    const DumpRun run = RunCliJson(args);
    EXPECT_EQ(run.exit_status, 2) << args.size();
    EXPECT_TRUE(run.out.empty());
  }
}

// Quotes, backslashes and control characters in a record's text, a byte sequence that is no
// GB18030 character, and a path that is no UTF-8: the output stays valid JSON.
TEST(CliDump, OddBytesStayValidJson) {
  // The 0xFF byte makes the path invalid UTF-8. The process id keeps parallel runs from sharing
  // the file.
  const std::filesystem::path odd = std::filesystem::temp_directory_path() /
                                    ("qta_odd_\xff_" + std::to_string(::getpid()) + ".QTA");
  std::filesystem::copy_file(test::DataPath("summary_odd_text.QTA"), odd);
  const DumpRun run = RunCliJson({"dump", odd.string()});
  // Removed before the checks, so a failed expectation leaves no file behind.
  std::filesystem::remove(odd);
  EXPECT_EQ(run.exit_status, 0) << run.err;
  ExpectValidJson(run.out);
  // The component-name line of the summary. Its quote, backslash, tab and 0x01 must survive
  // escaping.
  const std::string name = Texts(run.json["summary"])[1];
  EXPECT_EQ(name.rfind("构件名称：q\"b\\s\tx\x01"
                       "焊",
                       0),
            0u)
      << name;
  // The invalid byte of the path appears as U+FFFD in the caption.
  EXPECT_NE(run.json["caption"].toString().toStdString().find("qta_odd_\uFFFD_"),
            std::string::npos);
}

}  // namespace
}  // namespace qta
