/*
 * Tests how the viewer chooses an output path and writes chart pictures, curve CSVs and the PDF
 * report there. The answers come from a scripted shell (PictureShell or FakeShell) that records
 * the dialogs' default names and filters, the questions, the messages and the files it reports
 * saved. ChooseOutputPath is checked alone for each answer the operator may give.
 * SaveChartPicture, ExportChartData, SaveReportAsPdf and Button2Click are then checked against
 * what lands on disk and what the shell saw.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "chart/chart_view.h"
#include "chart/render/chart_renderer.h"
#include "export/chart_output.h"
#include "export/curve_export.h"
#include "record/open_command.h"
#include "report/docx/word_report.h"
#include "report/pdf/pdf_report.h"
#include "report/save_output.h"
#include "support/file_content.h"
#include "support/gui_app.h"
#include "support/picture_shell.h"
#include "support/record_file.h"
#include "support/scratch_dir.h"
#include "support/test_png.h"
#include "system/native_path.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

namespace fs = std::filesystem;

// The example with more than three points in each curve, loaded through Open.
class SaveOutput : public ::testing::Test {
 protected:
  // A GUI application exists before each test, and the record is opened into v through the Open
  // command; if it fails to load, the test stops there.
  void SetUp() override {
    test::EnsureGuiApplication();
    ASSERT_TRUE(OpenRecordFile(v, record_file.Path()).Loaded());
  }

  test::ScratchDir dir;
  test::RecordFile record_file{test::ExampleWith(test::ReportableExample())};
  fs::path record = record_file.Path();
  test::PictureShell shell;
  Viewer v{shell};
};

// Each case answers the first dialog; a refused path or a "no" to replacing brings the dialog
// back, offering the name chosen, and a second dialog answered with "again.csv" takes that.
TEST_F(SaveOutput, ChosenPathIsTakenCompletedOrRefusedAsTheOperatorSays) {
  // An existing file with content, so the check at the end shows that choosing a path never writes
  // to it, even when replacing is accepted.
  std::ofstream(dir.Path() / "taken.csv") << "kept";
  const fs::path folder = dir.Path() / "folder.csv";
  // A folder named like a CSV file, which the dialog can return as a path.
  fs::create_directory(folder);
  const fs::path again = dir.Path() / "again.csv";
  const struct {
    std::optional<std::string> answer;  // the first dialog's
    bool replace;                       // the answer to the question
    std::optional<fs::path> chosen;
    int questions;
    std::string message;        // the one message told, if any
    std::string offered_again;  // the name the dialog offers when it comes back, if it does
  } cases[] = {
      {std::nullopt, false, std::nullopt, 0, "", ""},
      {(dir.Path() / "new.csv").string(), false, dir.Path() / "new.csv", 0, "", ""},
      {PathString(dir.Path() / NativePath("名称")), false, dir.Path() / NativePath("名称.csv"), 0,
       "", ""},
      {(dir.Path() / "taken.csv").string(), false, again, 1, "", "taken.csv"},
      {(dir.Path() / "taken.csv").string(), true, dir.Path() / "taken.csv", 1, "", ""},
      {record.string(), true, again, 0, "不能覆盖正在查看的记录文件：" + record.string(),
       record.filename().string()},
      // Only a regular file is ever replaced: the operator is told, not asked.
      {folder.string(), true, again, 0, "文件写入失败：" + folder.string() + "（同名文件夹已存在）",
       "folder.csv"},
  };
  for (const auto& c : cases) {
    shell.save_answers.clear();
    // The second answer is used only if the dialog comes back, so every case that brings it back
    // ends up choosing again.csv.
    if (c.answer) shell.save_answers = {*c.answer, again.string()};
    shell.save_defaults.clear();
    shell.ask_answer = c.replace;
    shell.questions.clear();
    shell.messages.clear();
    // The filter and the default name are passed to the dialog; save_defaults collects every
    // default it offers.
    EXPECT_EQ(ChooseOutputPath(v, "CSV 文件(*.csv)|*.csv", "默认.csv"), c.chosen)
        << c.answer.value_or("cancelled");
    EXPECT_EQ(shell.questions.size(), static_cast<std::size_t>(c.questions));
    EXPECT_EQ(shell.messages,
              c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    std::vector<std::string> offered{"默认.csv"};
    if (!c.offered_again.empty()) offered.push_back(c.offered_again);
    EXPECT_EQ(shell.save_defaults, offered) << c.answer.value_or("cancelled");
  }
  // Still "kept": ChooseOutputPath only picks a path and writes nothing.
  EXPECT_EQ(test::FileContent(dir.Path() / "taken.csv"), "kept");
  EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(SaveOutput, ChartPictureAndDataAreWrittenWhereChosen) {
  // PictureShell's picture depends on the chart's size, so the file should match TestPng of the
  // same 300 by 200.
  v.Chart_Scan.width = 300;
  v.Chart_Scan.height = 200;
  shell.save_answers = {(dir.Path() / "scan.png").string()};
  SaveChartPicture(v, v.Chart_Scan);
  EXPECT_EQ(test::FileContent(dir.Path() / "scan.png"), test::TestPng(300, 200));

  shell.save_answers = {(dir.Path() / "stage.csv").string()};
  ExportChartData(v, v.Chart_Work_0);
  EXPECT_EQ(test::FileContent(dir.Path() / "stage.csv"), ChartCurveCsv(v, v.Chart_Work_0));
  EXPECT_EQ(shell.dialog_filters,
            (std::vector<std::string>{"PNG 图片(*.png)|*.png", "CSV 文件(*.csv)|*.csv"}));
  EXPECT_TRUE(shell.messages.empty());
  // saved lists only the writes that succeeded, one per dialog, in order.
  EXPECT_EQ(shell.saved, (std::vector<std::string>{(dir.Path() / "scan.png").string(),
                                                   (dir.Path() / "stage.csv").string()}));

  // The parent folder does not exist, so the write fails with a message and is not added to saved.
  const std::string missing = (dir.Path() / "missing" / "stage.csv").string();
  shell.save_answers = {missing};
  ExportChartData(v, v.Chart_Work_0);
  EXPECT_EQ(shell.messages,
            std::vector<std::string>{"文件写入失败：" + missing + "（文件夹不存在）"});
  EXPECT_EQ(shell.saved.size(), 2u);  // nothing said saved that was not
}

// The desktop with the charts' real pictures.
class RenderingShell : public test::FakeShell {
 public:
  // Renders the chart for real, so the picture changes with the zoom, unlike PictureShell's
  // size-only picture.
  std::string ChartPicture(const Chart& chart, int scale) override {
    return ChartPng(chart, scale);
  }
};

TEST(ZoomedChartOutput, PictureAtHomeUnlessAskedCurveWhole) {
  test::EnsureGuiApplication();
  test::ScratchDir dir;
  test::RecordFile record_file{test::ExampleWith(test::ReportableExample())};
  RenderingShell shell;
  Viewer v{shell};
  ASSERT_TRUE(OpenRecordFile(v, record_file.Path()).Loaded());
  Chart& chart = v.Chart_Scan;
  // The home picture and the whole-curve CSV are taken before zooming, so each save below can be
  // compared with them.
  const std::string home = ChartPng(chart);
  const std::string curve = ChartCurveCsv(v, chart);
  ZoomAboutCurves(chart, 0.25);
  const std::string zoomed = ChartPng(chart);
  ASSERT_NE(zoomed, home);

  const struct {
    std::optional<bool> ticked;
    const std::string& picture;
  } cases[] = {{std::nullopt, home}, {false, home}, {true, zoomed}};
  shell.ask_answer = true;  // the file of the case before is replaced
  for (const auto& c : cases) {
    shell.save_option_ticked = c.ticked;
    shell.save_answers = {(dir.Path() / "scan.png").string()};
    SaveChartPicture(v, chart);
    EXPECT_TRUE(test::FileContent(dir.Path() / "scan.png") == c.picture)
        << c.ticked.value_or(false);
  }
  // The zoom option is offered once per save while the chart is zoomed.
  EXPECT_EQ(shell.save_options, std::vector<std::string>(3, "按当前缩放"));

  shell.save_answers = {(dir.Path() / "scan.csv").string()};
  ExportChartData(v, chart);
  // The CSV holds the whole curve even while the chart is zoomed.
  EXPECT_EQ(test::FileContent(dir.Path() / "scan.csv"), curve);

  // At home there is nothing to ask.
  HomeView(chart);
  shell.save_answers = {(dir.Path() / "scan.png").string()};
  SaveChartPicture(v, chart);
  // Still 3: at home no zoom option was added.
  EXPECT_EQ(shell.save_options.size(), 3u);
  EXPECT_TRUE(test::FileContent(dir.Path() / "scan.png") == home);
}

TEST_F(SaveOutput, ReportAsPdfGoesWhereChosenUnderItsOfferedName) {
  shell.save_answers = {(dir.Path() / "report.pdf").string()};
  SaveReportAsPdf(v);
  EXPECT_TRUE(test::FileContent(dir.Path() / "report.pdf").starts_with("%PDF-"));
  EXPECT_EQ(shell.saved, std::vector<std::string>{(dir.Path() / "report.pdf").string()});
  // The default name comes from the loaded record.
  EXPECT_EQ(shell.save_defaults, std::vector<std::string>{"A&B _1_时效报告_2008-06-18_1542.pdf"});
  // The busy cursor is set while the PDF is written and cleared afterwards.
  EXPECT_EQ(shell.busy_cursor, (std::vector<bool>{true, false}));
  EXPECT_TRUE(shell.messages.empty());
  EXPECT_TRUE(shell.opened.empty());

  // With Series3 empty, the viewer has nothing to report, so no dialog is opened and save_defaults
  // stays at one entry.
  v.Series3.Clear();  // nothing to report: no dialog either
  SaveReportAsPdf(v);
  EXPECT_EQ(shell.save_defaults.size(), 1u);
}

// A callback that marks Caption, so the test can see whether Button2Click called it.
void MarkOffered(Viewer& v) { v.Caption = "offered"; }

TEST_F(SaveOutput, ReportNoProgramOpensOffersThePdf) {
  shell.open_succeeds = false;
  const fs::path folder = dir.Path() / "reports";
  for (const bool accepted : {false, true}) {
    shell.ask_answer = accepted;
    v.Caption.clear();
    Button2Click(v, folder, MarkOffered);
    // Questions pile up across the loop: one in the first pass and two in the second. The question
    // names the path where the report was saved, which is the last one the shell tried to open.
    ASSERT_EQ(shell.questions.size(), accepted ? 2u : 1u);
    EXPECT_EQ(shell.questions.back(),
              std::string("未找到可打开报告的文字处理程序，报告已保存在：") + shell.opened.back() +
                  "\n是否另存为 PDF 文件？");
    // Only an accepted offer calls the callback.
    EXPECT_EQ(v.Caption, accepted ? "offered" : "");
  }
  EXPECT_TRUE(shell.messages.empty());
}

// The report leaves its last stage on view, here one of three points: the PDF is still written.
TEST(ReportOffer, WritesThePdfWhateverTheStageLeftOnView) {
  test::EnsureGuiApplication();
  test::ScratchDir dir;
  test::PictureShell shell;
  Viewer v{shell};
  ASSERT_TRUE(OpenRecordFile(v, test::DataPath("window_readouts.QTA")).Loaded());
  shell.open_succeeds = false;
  shell.ask_answer = true;
  shell.save_answers = {(dir.Path() / "offered.pdf").string()};
  // OfferReportAsPdf is the real callback here; the dialog answer writes offered.pdf.
  Button2Click(v, dir.Path() / "reports", OfferReportAsPdf);
  // The record left on view no longer has curves to report, yet the offered PDF is still written.
  EXPECT_FALSE(HasCurvesToReport(v));
  EXPECT_TRUE(test::FileContent(dir.Path() / "offered.pdf").starts_with("%PDF-"));
}

}  // namespace
}  // namespace qta
