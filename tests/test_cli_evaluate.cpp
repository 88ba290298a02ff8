// qta-cli evaluate: the real binary's JSON for a record, a record that did not load and wrong
// arguments.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <string>
#include <vector>

#include "tests/support/cli_run.h"
#include "tests/support/record_file.h"

namespace qta {
namespace {

// qta-cli evaluate on a record: its exit status, standard error and the JSON object it printed,
// empty where the output was no JSON object.
struct EvaluateRun {
  // The CLI's exit status; 0 for a loaded record.
  int exit_status;
  std::string err;
  // Empty when the output was not a JSON object.
  QJsonObject json;
};

// Runs evaluate on one record. An output that does not parse fails the test here, and json then
// stays empty.
EvaluateRun Evaluate(const std::string& record) {
  const test::CliRun run = test::RunCli({"evaluate", record});
  QJsonParseError error;
  const QJsonDocument json = QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << run.out;
  return {run.exit_status, run.err, json.object()};
}

TEST(CliEvaluate, ExampleComparesTheSweepsAsCharted) {
  const EvaluateRun run = Evaluate(test::ExamplePath());
  ASSERT_EQ(run.exit_status, 0) << run.err;
  const QJsonObject& json = run.json;
  // keys() is sorted, so this fixes the complete set of top-level keys.
  EXPECT_EQ(json.keys(), QStringList({"achieved", "after", "before", "items", "loaded", "messages",
                                      "stages", "unmeasured"}));
  EXPECT_TRUE(json["loaded"].toBool());
  const QJsonObject before = json["before"].toObject();
  const QJsonObject after = json["after"].toObject();
  EXPECT_EQ(before["resonance_rpm"].toDouble(), 2200);
  EXPECT_EQ(before["peak_g"].toDouble(), 4.1);
  // Null marks a figure that could not be measured.
  EXPECT_TRUE(before["bandwidth_rpm"].isNull());
  EXPECT_EQ(before["peaks"].toInt(), 1);
  EXPECT_EQ(after["resonance_rpm"].toDouble(), 2200);
  EXPECT_DOUBLE_EQ(after["peak_g"].toDouble(), 3.8);

  // Each item is true, false or null, where null means it could not be judged.
  const QJsonObject items = json["items"].toObject();
  EXPECT_TRUE(items["a"].isNull());
  EXPECT_TRUE(items["b"].isNull());
  EXPECT_EQ(items["c"], QJsonValue(false));
  EXPECT_EQ(items["d"], QJsonValue(false));
  EXPECT_TRUE(items["e"].isNull());
  EXPECT_EQ(items["f"], QJsonValue(false));
  EXPECT_EQ(json["achieved"], QJsonValue(false));

  // Two stages of 3 and 2 points: no figures.
  const QJsonArray stages = json["stages"].toArray();
  ASSERT_EQ(stages.size(), 2);
  EXPECT_EQ(stages[0].toObject().keys(),
            QStringList({"end_g", "flat", "max_g", "shape", "start_g"}));
  EXPECT_TRUE(stages[0].toObject()["shape"].isNull());
  // unmeasured maps the path of a figure to why it has none.
  EXPECT_EQ(json["unmeasured"].toObject()["stages[1]"].toString().toStdString(),
            "第2阶时效曲线只有2个点，至少需要5个点");
}

TEST(CliEvaluate, RecordWithEveryFeature) {
  const EvaluateRun run = Evaluate(test::DataPath("evaluation_effect.QTA"));
  ASSERT_EQ(run.exit_status, 0) << run.err;
  const QJsonObject items = run.json["items"].toObject();
  for (const char* item : {"a", "b", "c", "d", "e"})
    EXPECT_EQ(items[item], QJsonValue(true)) << item;
  EXPECT_EQ(items["f"], QJsonValue(false));
  EXPECT_TRUE(run.json["achieved"].toBool());
  const QJsonArray stages = run.json["stages"].toArray();
  ASSERT_EQ(stages.size(), 2);
  EXPECT_EQ(stages[0].toObject()["shape"].toString(), "rise-flat");
  EXPECT_EQ(stages[1].toObject()["shape"].toString(), "rise-fall-flat");
  EXPECT_TRUE(stages[0].toObject()["flat"].toBool());
  EXPECT_TRUE(run.json["unmeasured"].toObject().isEmpty());
}

// The example's first stage as 11 pairs of one acceleration (hundredths of a G), a second apart.
test::RecordFile FirstStageAt(const std::string& hundredths) {
  std::vector<std::string> pairs;
  for (int t = 0; t <= 20; t += 2) pairs.insert(pairs.end(), {std::to_string(t), hundredths});
  return test::RecordFile(test::ExampleWith({{14, 20, pairs}}));
}

// A stage that never vibrated (all 0 G) has no shape, so it claims no effect; at 1.5 G the same
// stage is flat.
TEST(CliEvaluate, BlankStageHasNoShape) {
  const test::RecordFile steady = FirstStageAt("150");
  // "150" gives 1.5 G throughout: a flat stage.
  EXPECT_EQ(Evaluate(steady.Path()).json["stages"].toArray()[0].toObject()["shape"], "flat");
  const test::RecordFile blank = FirstStageAt("0");
  const EvaluateRun run = Evaluate(blank.Path());
  ASSERT_EQ(run.exit_status, 0) << run.err;
  const QJsonObject stage = run.json["stages"].toArray()[0].toObject();
  EXPECT_EQ(stage["max_g"].toDouble(), 0);
  EXPECT_TRUE(stage["shape"].isNull());
  // With no shape, item a cannot be judged, so the record is not marked achieved.
  EXPECT_TRUE(run.json["items"].toObject()["a"].isNull());
  EXPECT_FALSE(run.json["achieved"].toBool());
  EXPECT_EQ(run.json["unmeasured"].toObject()["stages[0].shape"].toString().toStdString(),
            "第1阶时效曲线平滑后有加速度不大于0的点，没有形态");
}

TEST(CliEvaluate, RecordThatDidNotLoadMeasuresNothing) {
  // The example without the sweep's end marker (line 10).
  const test::RecordFile record(test::ExampleWith({test::Removed(10)}));
  const EvaluateRun run = Evaluate(record.Path());
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_FALSE(run.json["loaded"].toBool());
  // The failed load gives exactly one operator message.
  EXPECT_EQ(run.json["messages"].toArray().size(), 1);
  EXPECT_TRUE(run.json["before"].isNull());
  EXPECT_TRUE(run.json["after"].isNull());
  EXPECT_TRUE(run.json["stages"].toArray().isEmpty());
  // Every item is null because nothing was measured.
  for (const QJsonValue& item : run.json["items"].toObject()) EXPECT_TRUE(item.isNull());
  EXPECT_FALSE(run.json["achieved"].toBool());
  EXPECT_EQ(run.json["unmeasured"].toObject()["before"].toString().toStdString(),
            "时效前扫频曲线没有数据点，至少需要3个点");
}

TEST(CliEvaluate, WrongArgumentsExitWithTwo) {
  const std::string example = test::ExamplePath();
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"evaluate"}, {"evaluate", example, example}}) {
    const test::CliRun run = test::RunCli(args);
    EXPECT_EQ(run.exit_status, 2);
    EXPECT_TRUE(run.out.empty());
  }
}

}  // namespace
}  // namespace qta
