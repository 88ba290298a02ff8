// What the window remembers between runs and asks before dropping: the Open dialog's folder, the
// records opened last in the open button's menu (a record gone since is dropped from it), the
// save dialogs' folders by kind, a settings file that cannot be read, and the question before
// Open, Clear and Close drop a summary the operator edited.
#include <QAction>
#include <QDir>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "chart/render/face_set.h"
#include "support/standard_error_capture.h"
#include "support/window_driver.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

namespace fs = std::filesystem;

const std::string kExample = QTA_SAMPLES "/example.QTA";
// 19 sweep points, three stages, 16 re-scan points: enough for a report.
const std::string kReadouts = QTA_TEST_DATA "/window_readouts.QTA";
const char kQuestion[] = "小结已修改，尚未写入报告。是否放弃修改？";

}  // namespace

class WindowSettingsTest : public QObject {
  Q_OBJECT

 public:
  // The programs' face set, made before the application.
  static void initMain() { PrepareFaceSet(); }

 private:
  QTemporaryDir temp_;  // the records, the outputs and the settings file of each test
  std::optional<test::WindowDriver> window_;

  QString SettingsFile() const { return temp_.filePath(QStringLiteral("config/qta-viewer.ini")); }
  // The window as started anew, reading the settings the last one left.
  void Restart() {
    window_.reset();
    window_.emplace(SettingsFile());
    QVERIFY(window_->Show());
  }
  // A copy of `record` at `relative` under the test's folder.
  std::string CopyOf(const std::string& record, const std::string& relative) const {
    const fs::path copy = fs::path(temp_.path().toStdString()) / relative;
    fs::create_directories(copy.parent_path());
    fs::copy_file(record, copy, fs::copy_options::overwrite_existing);
    return copy.lexically_normal().string();  // as the settings keep paths
  }
  std::string Folder(const std::string& relative) const {
    const fs::path folder = fs::path(temp_.path().toStdString()) / relative;
    fs::create_directories(folder);
    return folder.lexically_normal().string();
  }
  // The records of the open button's menu, as it lists them.
  QStringList RecentEntries() const {
    QStringList entries;
    for (const QAction* action : window_->Find("Button1")->actions()) {
      const QString text = action->text();  // "&1  PATH", or the note of an empty list
      entries << (text.contains(QStringLiteral("  ")) ? text.section(QStringLiteral("  "), 1)
                                                      : text);
    }
    return entries;
  }
  void TypeIntoTheSummary() {
    auto* memo = window_->Find<QPlainTextEdit>("Memo");
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, QStringLiteral("!"));
  }
  QString Summary() const { return window_->Find<QPlainTextEdit>("Memo")->toPlainText(); }

 private slots:
  void init() {
    QVERIFY(temp_.isValid());
    window_.emplace(SettingsFile());
    QVERIFY(window_->Show());
  }
  void cleanup() {
    window_.reset();
    for (const auto& entry : fs::directory_iterator(temp_.path().toStdString())) {
      fs::remove_all(entry.path());
    }
  }

  // The Open dialog starts in the folder of the record chosen last, also in a window started
  // anew; with nothing remembered it starts where Qt starts it.
  void openDialogStartsInTheLastRecordsFolder() {
    window_->Click("Button1");
    QCOMPARE(window_->dialogs->open_folders, std::vector<std::string>{""});
    window_->Open(CopyOf(kExample, "jobs/a/first.QTA"));
    Restart();
    window_->Click("Button1");
    QCOMPARE(window_->dialogs->open_folders, std::vector<std::string>{Folder("jobs/a")});
  }

  // The open button's menu lists the eight records opened last, the newest first, from run to
  // run; a record opened again moves to the top, one that is gone is dropped when chosen.
  void recentRecordsInTheOpenButtonsMenu() {
    QCOMPARE(RecentEntries(), QStringList({"（没有最近打开的记录）"}));
    std::vector<std::string> records;
    for (int i = 1; i <= 9; ++i) {
      records.push_back(CopyOf(kExample, "r/" + std::to_string(i) + ".QTA"));
      window_->form->OpenRecord(records.back());
    }
    const auto listed = [&](std::initializer_list<int> numbers) {
      QStringList paths;
      for (int n : numbers) paths << QString::fromStdString(records[n - 1]);
      return paths;
    };
    QCOMPARE(RecentEntries(), listed({9, 8, 7, 6, 5, 4, 3, 2}));
    window_->form->OpenRecord(records[4]);
    Restart();
    QCOMPARE(RecentEntries(), listed({5, 9, 8, 7, 6, 4, 3, 2}));

    window_->Find<QAction>("Button1_Recent2")->trigger();  // 9.QTA
    QCOMPARE(window_->form->viewer().File_Name, records[8]);

    fs::remove(records[6]);  // 7.QTA, fourth in the list
    window_->Find<QAction>("Button1_Recent4")->trigger();
    QCOMPARE(window_->dialogs->messages,
             std::vector<std::string>{"记录文件已不存在，已从最近打开的记录中删除：" + records[6]});
    QCOMPARE(window_->form->viewer().File_Name, records[8]);  // still on view
    QCOMPARE(RecentEntries(), listed({9, 5, 8, 6, 4, 3, 2}));
    Restart();
    QCOMPARE(RecentEntries(), listed({9, 5, 8, 6, 4, 3, 2}));
  }

  // A settings file that cannot be read is said once on standard error and left aside: the
  // window starts with nothing remembered and remembers from then on.
  void unreadableSettingsAreIgnored() {
    const std::string file = SettingsFile().toStdString();
    const fs::path folder = fs::path(file).parent_path();
    const std::string example = fs::absolute(kExample).lexically_normal().string();
    const struct {
      const char* name;
      std::function<void()> make;
      std::string reason;
      bool written;  // whether the first change writes the settings anew
    } cases[] = {
        {"not a settings file", [&] { std::ofstream(file) << "[recent\n\x01\x02=\n"; },
         "第1行无法识别（应为 [组名]、名称=值 或以 ; 开头的说明）", true},
        {"larger than 1 MB",
         [&] { std::ofstream(file) << "[open]\nfolder=" << std::string(2 << 20, 'x') << "\n"; },
         "超过1 MB", true},
        {"a folder", [&] { fs::create_directories(file); }, "是文件夹，不是普通文件", false},
    };
    for (const auto& c : cases) {
      window_.reset();
      fs::remove_all(folder);
      fs::create_directories(folder);
      c.make();
      const auto before = fs::symlink_status(file).type();
      test::StandardErrorCapture standard_error;
      window_.emplace(SettingsFile());
      QVERIFY2(window_->Show(), c.name);
      QCOMPARE(RecentEntries(), QStringList({"（没有最近打开的记录）"}));
      window_->form->OpenRecord(kExample);
      QCOMPARE(RecentEntries(), QStringList({QString::fromStdString(example)}));
      window_->form->OpenRecord(kExample);
      const std::string said = standard_error.Text();
      // One line, whatever the changes since.
      const std::string shown = QDir::toNativeSeparators(SettingsFile()).toStdString();
      QVERIFY2(said.find("qta-viewer: 设置文件无法读取，已忽略：" + shown + "（" + c.reason +
                         "）\n") != std::string::npos,
               said.c_str());
      QVERIFY2(said.find("qta-viewer:") == said.rfind("qta-viewer:"), said.c_str());
      if (c.written) {
        QVERIFY2(fs::is_regular_file(file), c.name);
        QVERIFY2(fs::file_size(file) < 1000, c.name);
      } else {
        QVERIFY2(fs::symlink_status(file).type() == before, c.name);
      }
    }
  }

  // A save dialog starts where that kind of file was saved last; beside the record on view when
  // it went there, or nothing of the kind was saved yet.
  void saveDialogsStartWhereTheirKindWasSaved() {
    const std::string record = CopyOf(kReadouts, "job1/record.QTA");
    window_->form->OpenRecord(record);
    const std::string pdfs = Folder("pdfs");
    // An empty answer cancels the dialog.
    const auto save = [&](const char* entry, const std::string& answer) {
      if (!answer.empty()) window_->dialogs->answers.push_back(answer);
      window_->Find<QAction>(entry)->trigger();
      return fs::path(window_->dialogs->suggested.back()).parent_path().string();
    };
    QCOMPARE(save("Button2_SavePdf", pdfs + "/a.pdf"), Folder("job1"));
    QCOMPARE(save("Chart_Scan_ExportData", Folder("job1") + "/a.csv"), Folder("job1"));
    window_->form->OpenRecord(record);  // the report left a stage too short for the next on view
    QCOMPARE(save("Button2_SavePdf", pdfs + "/b.pdf"), pdfs);

    // Another record, elsewhere, in a window started anew: the PDF goes where PDFs went, the
    // curve beside its record as the last did.
    Restart();
    window_->form->OpenRecord(CopyOf(kReadouts, "job2/record.QTA"));
    QCOMPARE(save("Chart_Work_0_ExportData", ""), Folder("job2"));
    QCOMPARE(save("Button2_SavePdf", ""), pdfs);
    QCOMPARE(save("Chart_Scan_SavePicture", ""), Folder("job2"));
  }

  // 另存为 Word 文档… writes the report where the operator chose, without opening it, and asks
  // before replacing a file there.
  void wordDocumentIsSavedWhereChosen() {
    window_->form->OpenRecord(kReadouts);
    const std::string docx = Folder("out") + "/report.docx";
    window_->dialogs->answers.push_back(docx);
    window_->Find<QAction>("Button2_SaveDocx")->trigger();
    QCOMPARE(window_->dialogs->filters.back(), std::string("Word 文档(*.docx)"));
    std::ifstream written(docx, std::ios::binary);
    std::string start(2, '\0');
    written.read(start.data(), 2);
    QCOMPARE(start, std::string("PK"));
    QVERIFY(window_->opener->opened.empty());

    window_->form->OpenRecord(kReadouts);  // the report left a stage too short for the next on view
    window_->dialogs->answers.push_back(docx);
    window_->Find<QAction>("Button2_SaveDocx")->trigger();  // not replaced
    QCOMPARE(window_->dialogs->questions,
             std::vector<std::string>{"文件已存在，是否替换？\n" + docx});
  }

  // Open, Clear and Close ask once before dropping a summary typed into since the last load or
  // report: No (the default) keeps it and does nothing, Yes goes on. A report written since, or
  // nothing typed, asks nothing.
  void editedSummaryIsAskedAboutBeforeItIsDropped() {
    struct Case {
      const char* command;
      std::function<void(test::WindowDriver&)> run;
      std::function<bool(test::WindowDriver&)> went_on;
    };
    const Case cases[] = {
        {"打开", [](test::WindowDriver& w) { w.Click("Button1"); },
         [](test::WindowDriver& w) { return !w.dialogs->filters.empty(); }},
        {"拖放", [](test::WindowDriver& w) { w.form->OpenRecord(kExample); },
         [](test::WindowDriver& w) { return w.form->viewer().File_Name == kExample; }},
        {"清除", [](test::WindowDriver& w) { w.Click("Button3"); },
         [](test::WindowDriver& w) { return w.form->viewer().Series1.Count() == 0; }},
        {"关闭", [](test::WindowDriver& w) { w.Click("Button5"); },
         [](test::WindowDriver& w) { return !w.form->isVisible(); }},
    };
    for (const Case& c : cases) {
      for (const bool yes : {false, true}) {
        Restart();
        window_->form->OpenRecord(kReadouts);
        TypeIntoTheSummary();
        const QString typed = Summary();
        window_->dialogs->ask_answer = yes;
        c.run(*window_);
        QCOMPARE(window_->dialogs->questions, std::vector<std::string>{kQuestion});
        QVERIFY2(c.went_on(*window_) == yes, c.command);
        if (!yes) QCOMPARE(Summary(), typed);
      }
    }

    // Nothing typed, or a report written since: no question.
    Restart();
    window_->form->OpenRecord(kReadouts);
    window_->Click("Button3");
    window_->form->OpenRecord(kReadouts);
    TypeIntoTheSummary();
    window_->dialogs->answers.push_back(Folder("out") + "/report.pdf");
    window_->Find<QAction>("Button2_SavePdf")->trigger();
    window_->Click("Button3");
    QVERIFY(window_->dialogs->questions.empty());
    QCOMPARE(window_->form->viewer().Series1.Count(), 0);
  }
};

}  // namespace qta

QTEST_MAIN(qta::WindowSettingsTest)
#include "gui_test_window_settings.moc"
