// The report in the test-report form, against a recording document: what it says in which order,
// its number, and a number that cannot be taken.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "display/paging.h"
#include "report/calendar_time.h"
#include "report/document.h"
#include "report/report_content.h"
#include "report/test_report_content.h"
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
    ReportFields fields{"恒力机械", "焊接支架",   "HZ-1", "Q345B", "1.2 t", "QTA-50（QTA50-0123）",
                        "装配车间", "2008-06-18", "王工"};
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

TEST_F(TestReport, CarriesTheLabTheJobTheProcessTheFiguresAndTheSignatures) {
  WriteReport(v, document);

  EXPECT_EQ(document.operations.front(),
            "frame 华东振动时效检测中心 | 地址：常州市工业大道88号　电话：0519-86000000 | "
            "报告编号：VSR-0001 | logo none");
  EXPECT_EQ(Operations("table"),
            (std::vector<std::string>{
                "table 委托单位|恒力机械 / 工件名称|焊接支架|工件编号|HZ-1 / 材质|Q345B|重量|1.2 t"
                " / 设备型号及编号|QTA-50（QTA50-0123） / 检测地点|装配车间|检测日期|2008-06-18"
                " / 检测人员|王工|签发日期|" +
                    Today() +
                    " / 检测依据|JB/T 5926-2005《振动时效效果 评定方法》 / 记录文件|example.QTA",
                "table 项目|转速（rpm）|加速度（G）|时间（分钟） / 扫频范围|2000 至 8000|—|— / "
                "时效前谐振点|2200|4.1|— / 第1阶时效|3000|—|20 / 第2阶时效|3200|—|10 / "
                "时效后谐振点|2210|3.8|— / 时效前后谐振点变化|右移 10|降低 0.3|—",
                "table 检测：|审核：|批准： / 日期：　　年　　月　　日|日期：　　年　　月　　日|"
                "日期：　　年　　月　　日"}));
  // The paragraphs' texts (tables take a number of their own), with the pictures in place.
  const std::vector<std::string> texts = {
      "text 1 振动时效检测报告",
      "text 2 检测信息",
      "text 4 时效工艺参数",
      "text 6 检测结果",
      "text 7 检测曲线",
      "text 8     ",
      "paste picture of Chart_Scan [r/Minute（时效前扫频曲线）] Series1_MK:0 Series1:4 "
      "Series1_M:0",
      "text 9 图1 时效前扫频曲线",
      "text 10     ",
      "paste picture of Chart_Work_0 [Time_S（时效曲线1）3000 rpm 20分钟] Series20:2 Series2_M:0",
      "text 11 图2 第1阶时效曲线（3000 rpm，20 分钟）",
      "text 12     ",
      "paste picture of Chart_Work_0 [Time_S（时效曲线2）3200 rpm 10分钟] Series20:2 Series2_M:0",
      "text 13 图3 第2阶时效曲线（3200 rpm，10 分钟）",
      "text 14     ",
      "paste picture of Chart_Check [r/Minute（时效后扫频曲线）] Series3_MK:0 Series3:4 "
      "Series3_M:0",
      "text 15 图4 时效后扫频曲线",
      "text 16 时效小结",
      "text 17 构件名称：焊接支架",
      "text 18 扫频范围：2000 至 8000 rpm。",
      "text 19 多阶时效:（各阶时效时间及转速如下）",
      "text 20 　　　　1、时效时间：20分钟，时效转速：3000 rpm。",
      "text 21 　　　　2、时效时间：10分钟，时效转速：3200 rpm。",
      "text 22 时效前谐振点：2200 rpm，4.1G。",
      "text 23 时效后谐振点：2210 rpm，3.8G。",
      "text 24 经过时效：谐振点右移10 rpm；",
      "text 25 　　　　　谐振点加速度降低0.3G。",
      "text 26 本次时效完成时间：2008-06-18 15:42",
      "text 27 声明",
      "text 28 本报告结果仅对所检工件有效。",
      "text 29 未经本实验室书面批准，不得部分复制本报告。",
      "text 30 ",
      "text 32 ",
      "text 33 （以下空白）",
  };
  std::vector<std::string> written;
  for (const std::string& op : document.operations) {
    if (op.starts_with("text ") || op.starts_with("paste ")) written.push_back(op);
  }
  EXPECT_EQ(written, texts);
  EXPECT_EQ(Operations("style"),
            (std::vector<std::string>{"style 1 title", "style 2 heading1", "style 4 heading1",
                                      "style 6 heading1", "style 7 heading2", "style 9 caption",
                                      "style 11 caption", "style 13 caption", "style 15 caption",
                                      "style 16 heading2", "style 27 heading1"}));
  // Each picture stays with its caption; the results begin a page after the tables.
  EXPECT_EQ(Operations("keep"),
            (std::vector<std::string>{"keep 8", "keep 10", "keep 12", "keep 14"}));
  EXPECT_EQ(Operations("break"), std::vector<std::string>{"break 6"});
  EXPECT_EQ(document.operations.rbegin()[1], "align 33 centred");
  EXPECT_EQ(document.operations.back(), "show");
  // The report pages through the stages as the plain report does.
  EXPECT_EQ(v.Stage_Now, 1);
  EXPECT_EQ(v.Chart_Work_0.bottom.title, "Time_S（时效曲线）");
}

TEST_F(TestReport, TheEvaluationIsASectionOfTheResultsWithANumberedFigure) {
  v.Report_Evaluation = true;
  WriteReport(v, document);
  const std::vector<std::string> texts = Operations("text ");
  const auto at = std::find(texts.begin(), texts.end(), "text 27 时效效果评定");
  ASSERT_NE(at, texts.end());
  EXPECT_EQ(at[1], "text 28     ");
  EXPECT_EQ(at[2], "text 29 图5 时效前后扫频曲线对比");
  const std::vector<std::string> styles = Operations("style");
  EXPECT_NE(std::find(styles.begin(), styles.end(), "style 27 heading2"), styles.end());
  EXPECT_NE(std::find(styles.begin(), styles.end(), "style 29 caption"), styles.end());
  // The declaration, the signatures and the end follow the evaluation.
  EXPECT_EQ(texts.back().substr(texts.back().find(' ', 5) + 1), "（以下空白）");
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
