// The report in the test-report form, against a recording document: what it says in which order,
// its number, and a number that cannot be taken.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "display/paging.h"
#include "evaluation/evaluation_text.h"
#include "output/clock.h"
#include "report/document.h"
#include "report/lab_report.h"
#include "report/report_content.h"
#include "support/fake_shell.h"
#include "support/file_content.h"
#include "support/recording_document.h"
#include "support/scratch_dir.h"
#include "support/stage_table.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

namespace fs = std::filesystem;

// A two-stage record as the example, loaded, with the lab's form set for its reports.
class TestReport : public ::testing::Test {
 protected:
  TestReport() {
    for (int i = 0; i < 4; ++i) {
      v.Series1.Add(2000 + 100 * i, 1 + i);
      v.Series3.Add(2000 + 100 * i, 1 + i);
    }
    test::SetStageBlocks(v, {{20, 3000, 0, 150, 2, 160}, {10, 3200, 0, 150, 2, 160}});
    ShowFirstStage(v);
    v.Memo.lines = {"　　　　　　　　《时效小结》",
                    "构件名称：焊接支架",
                    "扫频范围：2000 至 8000 rpm。",
                    "多阶工艺：(右上窗口查阅各阶时效曲线)",
                    "　　　　1、时效时间：20分钟，时效转速：3000 rpm。",
                    "　　　　2、时效时间：10分钟，时效转速：3200 rpm。",
                    "时效前谐振点：2200 rpm，4.1G。",
                    "时效后谐振点：2210 rpm，3.8G。",
                    "经过时效：谐振点右移10 rpm；",
                    "　　　　　谐振点加速度降低0.3G。",
                    "本次时效完成时间：2008-06-18 15:42"};
    v.File_Name = "/records/a/example.QTA";
    v.Summary = {"焊接支架",
                 "2000",
                 "8000",
                 {"2200", "4.1", 2200, 4.1},
                 {"2210", "3.8", 2210, 3.8},
                 10,
                 -0.3,
                 "2008-06-18 15:42"};
    LabSettings lab;
    lab.lab_name = "华东振动时效检测中心";
    lab.address = "常州市工业大道88号";
    lab.telephone = "0519-86000000";
    lab.number_pattern = "VSR-{seq:4}";
    lab.counter_path = (dir.Path() / "numbers.txt").string();
    lab.test_report_form = true;
    ReportFields fields;
    fields.customer = "恒力机械";
    fields.customer_address = "常州市黄河西路666号";
    fields.customer_contact = "李工 0519-85000000";
    fields.workpiece_name = "焊接支架";
    fields.workpiece_number = "HZ-1";
    fields.material = "Q345B";
    fields.weight = "1.2 t";
    fields.sample_condition = "外观完好";
    fields.equipment = "QTA-50（QTA50-0123）";
    fields.location = "装配车间";
    fields.test_date = "2008-06-18";
    fields.inspector = "王工";
    fields.conclusion = "达到时效工艺要求。\n建议复测尺寸。";
    v.Report_Form = ReportForm{lab, fields, {}};
  }

  std::vector<std::string> Operations(const std::string& prefix) const {
    std::vector<std::string> kept;
    for (const std::string& op : document.operations) {
      if (op.starts_with(prefix)) kept.push_back(op);
    }
    return kept;
  }

  test::ScratchDir dir;
  test::FakeShell shell;
  Viewer v{shell};
  test::RecordingDocument document;
};

std::string Today() {
  const std::tm local = LocalCalendarTime(std::time(nullptr));
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

TEST_F(TestReport, CarriesTheLabTheJobTheProcessTheFiguresTheConclusionAndTheSignatures) {
  WriteReport(v, document);

  EXPECT_EQ(document.operations.front(),
            "frame 华东振动时效检测中心 | 地址：常州市工业大道88号 / 电话：0519-86000000 | "
            "报告编号：VSR-0001 | logo none");
  // The process in r/min, m/s² and min, the instrument's g beside; the seal's places.
  EXPECT_EQ(Operations("table"),
            (std::vector<std::string>{
                "table 委托单位|恒力机械 / 委托单位地址|常州市黄河西路666号 / 联系人及电话|李工 "
                "0519-85000000 / 工件名称|焊接支架|工件编号|HZ-1 / 材质|Q345B|重量|1.2 t / "
                "样品状态|外观完好 / 设备型号及编号|QTA-50（QTA50-0123） / 检测地点|装配车间 / "
                "检测依据|JB/T 5926-2005《振动时效效果 评定方法》 / 记录文件|example.QTA / "
                "检测日期|2008-06-18|检测人员|王工 / 签发日期|" +
                    Today() + "|检验检测专用章|",
                "table 项目|转速（r/min）|加速度（m/s²）|时间（min） / 扫频范围|2000 至 8000|—|— / "
                "时效前谐振点|2200|40.2（4.1 g）|— / 第1阶时效|3000|—|20 / 第2阶时效|3200|—|10 / "
                "时效后谐振点|2210|37.3（3.8 g）|— / 时效前后谐振点变化|右移 10|降低 2.9（0.3 "
                "g）|—",
                "table 检测：|审核：|批准： / 日期：　　年　　月　　日|日期：　　年　　月　　日|"
                "日期：　　年　　月　　日 / （检验检测专用章）"}));
  // The paragraphs' texts (tables take a number of their own), with the pictures in place.
  const std::vector<std::string> texts = {
      "text 1 振动时效检测报告",
      "text 2 表1 检测信息",
      "text 4 表2 时效工艺参数",
      "text 6 " +
          std::string("注：时效阶段的加速度为该阶时效曲线最后20%时间内各点的平均值；加速度括号内为"
                      "仪器所用的 g，1 g = 9.806 65 m/s²。"),
      "text 7 检测结果",
      "text 8 检测曲线",
      "text 9     ",
      "paste picture of Chart_Scan [r/Minute（时效前扫频曲线）] Series1_MK:0 Series1:4 "
      "Series1_M:0",
      "text 10 图1 时效前扫频曲线",
      "text 11     ",
      "paste picture of Chart_Work_0 [Time_S（时效曲线1）3000 rpm 20分钟] Series20:2 Series2_M:0",
      "text 12 图2 第1阶时效曲线（3000 r/min，20 min）",
      "text 13     ",
      "paste picture of Chart_Work_0 [Time_S（时效曲线2）3200 rpm 10分钟] Series20:2 Series2_M:0",
      "text 14 图3 第2阶时效曲线（3200 r/min，10 min）",
      "text 15     ",
      "paste picture of Chart_Check [r/Minute（时效后扫频曲线）] Series3_MK:0 Series3:4 "
      "Series3_M:0",
      "text 16 图4 时效后扫频曲线",
      "text 17 时效小结",
      "text 18 构件名称：焊接支架",
      "text 19 扫频范围：2000 至 8000 rpm。",
      "text 20 多阶时效:（各阶时效时间及转速如下）",
      "text 21 　　　　1、时效时间：20分钟，时效转速：3000 rpm。",
      "text 22 　　　　2、时效时间：10分钟，时效转速：3200 rpm。",
      "text 23 时效前谐振点：2200 rpm，4.1G。",
      "text 24 时效后谐振点：2210 rpm，3.8G。",
      "text 25 经过时效：谐振点右移10 rpm；",
      "text 26 　　　　　谐振点加速度降低0.3G。",
      "text 27 本次时效完成时间：2008-06-18 15:42",
      "text 28 记录文件中没有有误的行。",
      "text 29 检测结论",
      "text 30 达到时效工艺要求。",
      "text 31 建议复测尺寸。",
      "text 32 声明",
      "text 33 本报告结果仅对所检工件有效。",
      "text 34 未经本实验室书面批准，不得部分复制本报告。",
      "text 35 报告无批准人签字或未加盖本实验室专用章无效。",
      "text 36 对本报告有异议，应于收到报告之日起十五日内向本实验室提出。",
      "text 37 ",
      "text 39 （以下空白）",
  };
  std::vector<std::string> written;
  for (const std::string& op : document.operations) {
    if (op.starts_with("text ") || op.starts_with("paste ")) written.push_back(op);
  }
  EXPECT_EQ(written, texts);
  EXPECT_EQ(
      Operations("style"),
      (std::vector<std::string>{"style 1 title", "style 2 caption", "style 4 caption",
                                "style 7 heading1", "style 8 heading2", "style 10 caption",
                                "style 12 caption", "style 14 caption", "style 16 caption",
                                "style 17 heading2", "style 29 heading1", "style 32 heading1"}));
  // Each table's caption stays with it and each picture with its caption; the statements, the
  // signatures and the end mark stay together.
  EXPECT_EQ(Operations("keep"),
            (std::vector<std::string>{"keep 2", "keep 4", "keep 9", "keep 11", "keep 13", "keep 15",
                                      "keep 32", "keep 33", "keep 34", "keep 35", "keep 36",
                                      "keep 37", "keep 38"}));
  EXPECT_TRUE(Operations("break").empty());
  EXPECT_EQ(document.operations.rbegin()[1], "align 39 centred");
  EXPECT_EQ(document.operations.back(), "show");
  // The report pages through the stages as the plain report does.
  EXPECT_EQ(v.Stage_Now, 1);
  EXPECT_EQ(v.Chart_Work_0.bottom.title, "Time_S（时效曲线）");
}

// The evaluation is a section of the results in r/min and m/s², judged on the plotted points: where
// the record states another resonance than the curve's peak, both say so; its result is followed
// by the lab's own conclusion, not by the viewer's caution.
TEST_F(TestReport, TheEvaluationIsASectionOfTheResultsInStatutoryUnits) {
  v.Report_Evaluation = true;
  WriteReport(v, document);
  const std::vector<std::string> texts = Operations("text ");
  const auto after = [&](const std::string& prefix) {
    const auto at = std::find_if(texts.begin(), texts.end(), [&](const std::string& text) {
      return text.substr(text.find(' ', 5) + 1).starts_with(prefix);
    });
    return at == texts.end() ? std::string() : at->substr(at->find(' ', 5) + 1);
  };
  // The record says 2200 rpm at 4.1 G before and 2210 rpm at 3.8 G after; the curves peak at
  // 2300 rpm and 4 G.
  EXPECT_EQ(
      after("注：时效效果评定"),
      "注：时效效果评定按图中曲线的峰值，与记录文件所记的谐振点不同：时效前谐振点记录值 2200 "
      "r/min、40.2 m/s²（4.10 g），曲线峰值 2300 r/min、39.2 m/s²（4.00 g）；时效后谐振点记录值 "
      "2210 r/min、37.3 m/s²（3.80 g），曲线峰值 2300 r/min、39.2 m/s²（4.00 g）。");
  EXPECT_EQ(
      after("c 峰值升高"),
      "c 峰值升高：39.2 m/s²（4.00 g） → 39.2 m/s²（4.00 g） ✗（时效前：记录值 40.2 m/s²（4.10 "
      "g），曲线峰值 39.2 m/s²（4.00 g）；时效后：记录值 37.3 m/s²（3.80 g），曲线峰值 39.2 "
      "m/s²（4.00 g））");
  EXPECT_EQ(after("数值分辨率"), kStatutoryResolutionRule);
  EXPECT_EQ(after("评定所用的数值"), kPlottedPointsRule);
  EXPECT_EQ(after("评定结果："), "评定结果：未观察到 JB/T 5926-2005 5.1 所列的时效效果特征");
  EXPECT_EQ(after("注意："), "");
  EXPECT_EQ(after("图5"), "图5 时效前后扫频曲线对比");
  const std::vector<std::string> styles = Operations("style");
  const auto heading = std::find(texts.begin(), texts.end(), "text 30 时效效果评定");
  ASSERT_NE(heading, texts.end());
  EXPECT_NE(std::find(styles.begin(), styles.end(), "style 30 heading2"), styles.end());
  // The lab's conclusion as given, then the statements, the signatures and the end.
  const auto conclusion = std::find_if(texts.begin(), texts.end(), [](const std::string& text) {
    return text.ends_with(" 检测结论");
  });
  ASSERT_NE(conclusion, texts.end());
  EXPECT_TRUE(conclusion[1].ends_with(" 达到时效工艺要求。")) << conclusion[1];
  EXPECT_TRUE(texts.back().ends_with(" （以下空白）"));
}

// The faulty lines the load went without are counted in the results and the first of them listed
// in an annex table, whose header row repeats on every page it goes on to; a conclusion left empty
// shows as such.
TEST_F(TestReport, DroppedLinesAreToldAndListedInAnAnnex) {
  v.Lines_Ignored = 12;
  for (int i = 0; i < 10; ++i) {
    v.Lines_Ignored_First.push_back(
        {10 + 2 * i, "第" + std::to_string(10 + 2 * i) + "行（扫频数据）错误----忽略处理"});
  }
  v.Report_Form->fields.conclusion.clear();
  WriteReport(v, document);
  const std::vector<std::string> texts = Operations("text ");
  const auto find = [&](const std::string& text) {
    return std::find_if(texts.begin(), texts.end(),
                        [&](const std::string& op) { return op.ends_with(" " + text); });
  };
  EXPECT_NE(find("记录文件中有 12 行数据有误，读取时已忽略或取默认值，见附表1。"), texts.end());
  const auto conclusion = find("检测结论");
  ASSERT_NE(conclusion, texts.end());
  EXPECT_TRUE(conclusion[1].ends_with(" —"));
  const auto annex = find("附表");
  ASSERT_NE(annex, texts.end());
  EXPECT_TRUE(annex[1].ends_with(" 附表1 记录文件中有误的行（行号从0起）"));
  EXPECT_TRUE(annex[2].ends_with(" 另有 2 行未列出。"));
  const std::vector<std::string> tables = Operations("table");
  ASSERT_EQ(tables.size(), 4u);
  EXPECT_TRUE(
      tables[2].starts_with("table 序号|行号|查看器的提示 / 1|10|第10行（扫频数据）错误----"
                            "忽略处理 / 2|12|"))
      << tables[2];
}

TEST_F(TestReport, EveryReportTakesTheNextNumber) {
  WriteReport(v, document);
  test::RecordingDocument second;
  WriteReport(v, second);
  EXPECT_NE(second.operations.front().find("报告编号：VSR-0002 |"), std::string::npos)
      << second.operations.front();
  EXPECT_TRUE(shell.questions.empty());
}

// A document that cannot be written, as on a full disk.
class UnwrittenDocument : public test::RecordingDocument {
 public:
  void Show() override {
    throw DocumentError(DocumentError::Kind::NotWritten, "/reports/r.docx", "磁盘空间不足");
  }
};

// A number is spent only on a report that was written: the report that failed gives its number
// back to the next one.
TEST_F(TestReport, AReportNotWrittenSpendsNoNumber) {
  WriteReport(v, document);  // VSR-0001
  UnwrittenDocument unwritten;
  EXPECT_THROW(WriteReport(v, unwritten), DocumentError);
  EXPECT_NE(unwritten.operations.front().find("报告编号：VSR-0002 |"), std::string::npos);
  test::RecordingDocument next;
  WriteReport(v, next);
  EXPECT_NE(next.operations.front().find("报告编号：VSR-0002 |"), std::string::npos)
      << next.operations.front();
  const std::string counter = test::FileContent(v.Report_Form->lab.counter_path);
  EXPECT_EQ(counter.find("void"), std::string::npos) << counter;
}

TEST_F(TestReport, ANumberThatCannotBeTakenIsToldAndTheReportIsWrittenOnlyWhereTheOperatorAgreed) {
  const fs::path counter = v.Report_Form->lab.counter_path;
  test::WriteFile(counter, "garbage\n");

  shell.ask_answer = false;
  try {
    WriteReport(v, document);
    ADD_FAILURE() << "a report without a number was written unasked";
  } catch (const DocumentError& error) {
    EXPECT_EQ(error.kind, DocumentError::Kind::NotWritten);
    EXPECT_NE(error.reason.find("未分配报告编号"), std::string::npos) << error.reason;
  }
  EXPECT_TRUE(document.operations.empty());
  ASSERT_EQ(shell.questions.size(), 1u);
  EXPECT_NE(shell.questions[0].find("报告编号无法分配：报告编号计数文件" + counter.string() +
                                    "已损坏（第1行无法识别），没有使用"),
            std::string::npos)
      << shell.questions[0];

  shell.ask_answer = true;
  WriteReport(v, document);
  EXPECT_NE(document.operations.front().find("| 报告编号： |"), std::string::npos);
  EXPECT_EQ(document.operations.back(), "show");
  EXPECT_EQ(test::FileContent(counter), "garbage\n");
}

}  // namespace
}  // namespace qta
