/*
 * Checks the report command end to end through a Viewer loaded with the reportable example. Its
 * PictureShell records the files it is asked to open, the messages with their captions, and each
 * busy-cursor switch, so each test calls Button2Click and then reads those records and the report
 * folder. The folder's own rules are checked on their own: PreparePrivateFolder's refusals and
 * RemoveOldReports' pruning beside lock files. The command-line report runs through RunCli, and
 * its document is read back as a zip to check the first picture's pixel size and its width on the
 * page against kPicturePpi.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "output/report_folder.h"
#include "record/open_command.h"
#include "report/docx/word_report.h"
#include "report/page_geometry.h"
#include "report/png_size.h"
#include "support/cli_run.h"
#include "support/docx_reader.h"
#include "support/file_content.h"
#include "support/folder_content.h"
#include "support/picture_shell.h"
#include "support/record_file.h"
#include "support/scratch_dir.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

namespace fs = std::filesystem;

// The example with more than three points in each curve, loaded through Open.
class ReportCommand : public ::testing::Test {
 protected:
  // The record file is needed only while OpenRecordFile reads it; the tests use the state that
  // loading leaves in v.
  void SetUp() override {
    const test::RecordFile record(test::ExampleWith(test::ReportableExample()));
    ASSERT_TRUE(OpenRecordFile(v, record.Path()).Loaded()) << shell.messages.front();
  }

  // The reports in the folder, without Word's lock files.
  std::vector<fs::path> Reports() const {
    std::vector<fs::path> reports;
    if (!fs::exists(folder)) return reports;
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      // A lock file beside a report keeps the .docx extension but starts with "~$", so it is left
      // out; a ".~lock.…#" lock has no .docx extension and never matches.
      if (entry.path().extension() == ".docx" && !name.starts_with("~$")) {
        reports.push_back(entry.path());
      }
    }
    return reports;
  }

  // Members are built in the order declared: folder is made from dir and v takes shell, so neither
  // may move above the member it uses. Nothing here creates the folder, and Reports copes with its
  // absence.
  test::ScratchDir dir;
  fs::path folder = dir.Path() / "qta-reports";
  test::PictureShell shell;
  Viewer v{shell};
};

TEST_F(ReportCommand, WritesEachReportToANewFileAndOpensIt) {
  // Two clicks in a row must give two separate files, not one file written twice.
  Button2Click(v, folder);
  Button2Click(v, folder);

  const std::vector<fs::path> reports = Reports();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_NE(reports[0], reports[1]);
  ASSERT_EQ(shell.opened.size(), 2u);
  EXPECT_EQ(fs::path(shell.opened[0]).parent_path(), folder);
  // Each click turns the busy cursor on and then off again, so two clicks record on, off, on, off.
  EXPECT_EQ(shell.busy_cursor, (std::vector<bool>{true, false, true, false}));
  EXPECT_TRUE(shell.messages.empty());

  // The first path opened is the first report; it is read as a zip and its main document part is
  // searched as plain XML text.
  const auto entries = test::ReadZip(shell.opened[0]);
  ASSERT_TRUE(entries.has_value());
  const std::string xml = *test::EntryContent(*entries, "word/document.xml");
  EXPECT_EQ(test::Occurrences(xml, "<wp:inline"), 4);  // sweep, two stages, re-scan
  // The title's ampersand and angle brackets appear escaped, which shows that text from the record
  // is written as character data and not as markup.
  EXPECT_NE(xml.find("A&amp;B &lt;1&gt;时效报告"), std::string::npos);
  EXPECT_NE(xml.find("多阶时效:（各阶时效时间及转速如下）"), std::string::npos);
  EXPECT_TRUE(test::EntryContent(*entries, "word/media/image4.png").has_value());
}

TEST_F(ReportCommand, CurveOfThreePointsOrFewerMakesTheClickDoNothing) {
  // Each of the three curves in turn is cut to its first three points. The click must then do
  // nothing at all: no file, no busy cursor, no message. The curve is restored afterwards so the
  // next round starts from the full example.
  for (Series* series : {&v.Series1, &v.Series20, &v.Series3}) {
    std::vector<Series::NewPoint> kept;
    for (int i = 0; i < series->Count(); ++i) kept.push_back({series->X(i), series->Y(i)});
    series->Clear();
    for (int i = 0; i < 3; ++i) series->Add(kept[i].x, kept[i].y);

    Button2Click(v, folder);
    EXPECT_TRUE(Reports().empty()) << series->Name();
    EXPECT_TRUE(shell.busy_cursor.empty()) << series->Name();
    EXPECT_TRUE(shell.messages.empty()) << series->Name();

    series->Clear();
    for (const auto& point : kept) series->Add(point.x, point.y);
  }
}

TEST_F(ReportCommand, EarlierReportHeldOpenStopsTheClickWithTheNotice) {
  const std::string earlier = "qta-report-20240101-120000.docx";
  // Three lock names are tried: ".~lock." plus the whole name plus "#", "~$" plus the whole name,
  // and "~$" in place of the name's first two characters.
  for (const std::string& lock :
       {".~lock." + earlier + "#", "~$" + earlier, "~$" + earlier.substr(2)}) {
    // The folder is emptied each round so that only this round's lock stands beside the report,
    // and the shell's records are cleared so the checks see only this click.
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / earlier) << "report";
    std::ofstream(folder / lock) << "lock";
    shell.messages.clear();
    shell.captions.clear();
    shell.opened.clear();

    Button2Click(v, folder);
    EXPECT_EQ(shell.messages, std::vector<std::string>{"请关闭或保存已打开的Word文档！ "}) << lock;
    EXPECT_EQ(shell.opened, std::vector<std::string>{(folder / earlier).string()}) << lock;
    EXPECT_EQ(shell.captions, std::vector<std::string>{"通知 "}) << lock;
    EXPECT_EQ(Reports().size(), 1u) << lock;
    EXPECT_TRUE(shell.busy_cursor.empty()) << lock;
  }

  // Closed by the word processor, the earlier report no longer stands in the way.
  fs::remove(folder / ("~$" + earlier.substr(2)));
  // After the last round only the "~$" lock with the first two characters replaced is left. Once
  // it is removed no lock remains, so this click writes a second report.
  Button2Click(v, folder);
  EXPECT_EQ(Reports().size(), 2u);
}

TEST_F(ReportCommand, UnwritableFolderIsToldAndTheCursorGoesBack) {
  std::ofstream(dir.Path() / "file") << "x";
  // A folder path under a regular file can never be created, so the write fails. The message
  // starts with the failure text and the folder path, and the cursor is still turned back.
  folder = dir.Path() / "file" / "qta-reports";

  Button2Click(v, folder);
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_TRUE(shell.messages[0].starts_with("报告文件写入失败：" + folder.string()))
      << shell.messages[0];
  EXPECT_EQ(shell.captions[0], "通知 ");
  EXPECT_EQ(shell.busy_cursor, (std::vector<bool>{true, false}));
  EXPECT_TRUE(shell.opened.empty());
}

// The temporary directory is shared: the report folder must be the user's alone.
TEST(ReportFolder, IsCreatedPrivateAndRefusedWhereOthersCouldReachIt) {
  test::ScratchDir dir;
  const fs::path fresh = dir.Path() / "fresh";
  // nullopt means the folder is ready. It is made with permissions for the owner only, and a
  // second call on the folder once it exists succeeds as well.
  EXPECT_EQ(PreparePrivateFolder(fresh), std::nullopt);
  EXPECT_EQ(fs::status(fresh).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(PreparePrivateFolder(fresh), std::nullopt);  // and again once it stands

  const fs::path open_to_others = dir.Path() / "open";
  fs::create_directory(open_to_others);
  // A folder that every user may enter is refused, and the reason is returned.
  fs::permissions(open_to_others, fs::perms::all);
  EXPECT_EQ(PreparePrivateFolder(open_to_others), "文件夹可被其他用户访问");

  const fs::path link = dir.Path() / "link";
  // A symbolic link to a private folder is refused as not a folder, so the link is not followed to
  // its target; a regular file gets the same answer.
  fs::create_directory_symlink(fresh, link);
  EXPECT_EQ(PreparePrivateFolder(link), "不是文件夹");

  std::ofstream(dir.Path() / "file") << "x";
  EXPECT_EQ(PreparePrivateFolder(dir.Path() / "file"), "不是文件夹");
}

// Reports older than the days kept go from the folder, unless a word processor holds them open;
// nothing else there goes.
TEST(ReportFolder, OldReportsAreRemovedUnlessOpen) {
  test::ScratchDir dir;
  const fs::file_time_type now = fs::file_time_type::clock::now();
  // written creates a file and sets its modification time back by whole days from the same now
  // later passed to RemoveOldReports, so each age is exact.
  const auto written = [&](const std::string& name, int days_ago) {
    std::ofstream(dir.Path() / name) << "report";
    fs::last_write_time(dir.Path() / name, now - std::chrono::days(days_ago));
  };
  written("qta-report-20240101-120000.docx", 8);
  written("qta-report-20240101-120001.docx", 8);  // open in Word, its lock beside it
  written("~$a-report-20240101-120001.docx", 8);
  written("qta-report-20240108-120000.docx", 6);
  written("qta-report-20240101-120002.pdf", 30);
  written("notes.docx", 30);
  // With 7 days kept, only the first report is removed: it is 8 days old and has no lock. Its
  // neighbour of the same age stays because "~$" plus its name from the third character lies
  // beside it. The 6-day report is new enough. The .pdf, notes.docx and the lock file itself are
  // all kept.
  RemoveOldReports(dir.Path(), now, 7);
  EXPECT_EQ(test::FolderNames(dir.Path()),
            (std::vector<std::string>{
                "notes.docx", "qta-report-20240101-120001.docx", "qta-report-20240101-120002.pdf",
                "qta-report-20240108-120000.docx", "~$a-report-20240101-120001.docx"}));
}

TEST_F(ReportCommand, MissingWordProcessorToldWithThePathOfTheWrittenReport) {
  // The shell now fails to open any file. The report is still written, and the message gives the
  // path the shell was asked to open.
  shell.open_succeeds = false;

  Button2Click(v, folder);
  ASSERT_EQ(shell.opened.size(), 1u);
  EXPECT_TRUE(fs::exists(shell.opened[0]));
  EXPECT_EQ(
      shell.messages,
      std::vector<std::string>{"未找到可打开报告的文字处理程序，报告已保存在：" + shell.opened[0]});
  EXPECT_EQ(shell.busy_cursor, (std::vector<bool>{true, false}));
}

TEST_F(ReportCommand, StageTheChartRefusesEndsTheReportWithAMessage) {
  // Stage_Span[2] picks the place in Work_Data that holds the second stage's time. A negative time
  // makes that stage's chart refuse partway through the report.
  v.Work_Data[v.Stage_Span[2]] = -5;  // the second stage's time

  Button2Click(v, folder);
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_TRUE(shell.messages[0].starts_with("报告文件写入失败：")) << shell.messages[0];
  // No report, finished or partial, is left in the folder after the failure, and the cursor is
  // still turned back.
  EXPECT_TRUE(Reports().empty());
  EXPECT_EQ(shell.busy_cursor, (std::vector<bool>{true, false}));
}

// The first picture's width on the page in inches, from its wp:extent in the document.
double FirstPictureInches(const std::string& document_xml) {
  // stod reads the digits of cx and stops at its closing quote. Dividing those EMU, the unit of
  // wp:extent, by kEmuPerInch gives inches.
  const std::string key = "<wp:extent cx=\"";
  const std::size_t at = document_xml.find(key);
  if (at == std::string::npos) return 0;
  return std::stod(document_xml.substr(at + key.size())) / kEmuPerInch;
}

// qta-cli report: its exit status, what it wrote and the size of its first picture: the chart's
// size (--size, or the window's) at the least whole multiple that prints at 200 ppi or more.
TEST(CliReport, WritesTheReportOrExitsWithTheReason) {
  test::ScratchDir dir;
  const std::string out = (dir.Path() / "out.docx").string();
  const std::string example = test::ExamplePath();
  // A folder named like a report stands where the output file should go, so writing there fails
  // with status 1.
  fs::create_directory(dir.Path() / "folder.docx");
  // Status 0 means written, 1 means a file could not be read or written, and 2 means the command
  // line is wrong. picture is the expected PNG size: twice the default 626x317, three times
  // 320x200, and once 1600x800, which already prints at the required resolution.
  const struct {
    std::vector<std::string> args;
    int status;
    std::optional<PixelSize> picture;  // the first picture's size, when written
  } cases[] = {
      {{"report", example, out}, 0, PixelSize{2 * 626, 2 * 317}},
      {{"report", example, out, "--size", "320x200"}, 0, PixelSize{3 * 320, 3 * 200}},
      {{"report", example, out, "--size", "1600x800"}, 0, PixelSize{1600, 800}},
      {{"report", (dir.Path() / "missing.QTA").string(), out}, 1, std::nullopt},
      {{"report", example, (dir.Path() / "folder.docx").string()}, 1, std::nullopt},
      {{"report", example, dir.Path().string()}, 2, std::nullopt},  // no report's name
      {{"report", example}, 2, std::nullopt},
      {{"report", example, out, "--size", "0x200"}, 2, std::nullopt},
  };
  for (const auto& c : cases) {
    const std::string shown = testing::PrintToString(c.args);
    // The output is removed before each run, so whether it exists shows only what this run wrote.
    fs::remove(out);
    EXPECT_EQ(test::RunCli(c.args).exit_status, c.status) << shown;
    EXPECT_EQ(fs::exists(out), c.picture.has_value()) << shown;
    if (!c.picture) continue;
    const auto entries = test::ReadZip(out);
    ASSERT_TRUE(entries.has_value()) << shown;
    const std::string xml = *test::EntryContent(*entries, "word/document.xml");
    EXPECT_EQ(test::Occurrences(xml, "<wp:inline"), 4);
    const auto size = PngSize(*test::EntryContent(*entries, "word/media/image1.png"));
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->width, c.picture->width) << shown;
    EXPECT_EQ(size->height, c.picture->height) << shown;
    // Whatever multiple is chosen, the picture's pixel width divided by its printed width must
    // reach kPicturePpi.
    EXPECT_GE(size->width / FirstPictureInches(xml), kPicturePpi) << shown;
  }

  // The record itself as the output, in either format, is refused and left as it was.
  for (const std::string name : {"record.docx", "record.pdf"}) {
    const fs::path record = dir.Path() / name;
    fs::copy_file(example, record);
    // The output names the record through ".", so the two paths differ as text but name the same
    // file. The run must notice this, exit with 1, and leave the record's bytes unchanged.
    const std::string output = (dir.Path() / "." / name).string();
    EXPECT_EQ(test::RunCli({"report", record.string(), output}).exit_status, 1) << name;
    EXPECT_EQ(test::FileContent(record), test::FileContent(example)) << name;
  }
}

}  // namespace
}  // namespace qta
