// What the window tells the operator about its commands: a button that cannot act is greyed with
// the reason in its tooltip and its keys say it in the status line; the menus of 打开 and Word 报告
// open from an arrow in the buttons and their tooltips name them; a failed load says which file
// and why; a "no" to replacing a file brings the save dialog back; a save says where the file
// went and opens its folder.
#include <QDir>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <optional>

#include "app/window/command_button.h"
#include "app/window/split_button.h"
#include "app/window/status_line.h"
#include "report/save_output.h"
#include "support/open_menu.h"
#include "support/own_folders.h"
#include "support/record_file.h"
#include "support/window_driver.h"
#include "system/native_path.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

using test::EntriesOf;
using test::OpenMenu;

const std::string kExample = QTA_SAMPLES "/example.QTA";  // curves of 3 points: no report
const std::string kSample = QTA_SAMPLES "/reducer_housing.QTA";

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

class CommandsSayWhyTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir temp_;  // the reports' temporary directory and the files saved
  std::optional<test::WindowDriver> window_;

  SplitButton* Split(const char* name) { return window_->Find<SplitButton>(name); }
  QString Status() { return window_->Find<StatusLine>("StatusLine")->Text(); }
  void Press(QKeyCombination keys) {
    QTest::keyClick(window_->form.get(), keys.key(), keys.keyboardModifiers());
  }
  // Clicks the button at `x` pixels from its left edge.
  void ClickAt(QWidget* button, int x) {
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(x, button->height() / 2));
  }

 private slots:
  void initTestCase() {
    QVERIFY(temp_.isValid());
    test::UseOwnFolders(temp_.path());  // no lab settings: the plain report
  }
  void init() {
    window_.emplace();
    window_->form->resize(1280, 720);
    QVERIFY(window_->ShowActive());
  }
  void cleanup() {
    if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
    window_.reset();
  }

  // Word 报告 and 效果评定 are greyed while they cannot act, their tooltips giving the reason
  // below their hints; their keys and a click say it in the status line, and nothing is written.
  void greyedButtonsSayWhy() {
    SplitButton* report = Split("Button2");
    auto* evaluation = window_->Find<CommandButton>("Button_Evaluation");
    const struct {
      const char* record;  // none: no record
      const char* report_reason;
      bool evaluation;
    } states[] = {{nullptr, TForm1::kNoRecord, false},
                  {kExample.c_str(), TForm1::kTooFewPoints, true},
                  {kSample.c_str(), nullptr, true}};
    for (const auto& state : states) {
      if (state.record != nullptr) window_->form->OpenRecord(state.record);
      const char* which = state.record != nullptr ? state.record : "no record";
      QVERIFY2(report->isEnabled(), which);  // its menu stays open to the operator
      QCOMPARE(report->CommandAvailable(), state.report_reason == nullptr);
      QVERIFY2(report->toolTip().startsWith(Q("形成Word格式报告（Ctrl+R）\n")), which);
      QVERIFY2(report->toolTip().endsWith(
                   Q(state.report_reason ? state.report_reason : TForm1::kReportMenuHint)),
               which);
      QCOMPARE(evaluation->isEnabled(), state.evaluation);
      QCOMPARE(evaluation->toolTip().endsWith(Q(TForm1::kNoRecord)), !state.evaluation);
      if (state.report_reason == nullptr) continue;

      window_->Find<StatusLine>("StatusLine")->ShowMessage({});
      Press(Qt::CTRL | Qt::Key_R);
      QCOMPARE(Status(), Q(state.report_reason));
      window_->Find<StatusLine>("StatusLine")->ShowMessage({});
      ClickAt(report, 30);
      QCOMPARE(Status(), Q(state.report_reason));
      QVERIFY(window_->opener->opened.empty());
      if (!state.evaluation) {
        window_->Find<StatusLine>("StatusLine")->ShowMessage({});
        Press(Qt::CTRL | Qt::Key_E);
        QCOMPARE(Status(), Q(TForm1::kNoRecord));
      }
    }
    // The report written, the button rests, saying so, then takes the next.
    ClickAt(report, 30);
    QCOMPARE(window_->opener->opened.size(), std::size_t{1});
    QVERIFY(!report->CommandAvailable());
    QVERIFY(report->toolTip().endsWith(Q(TForm1::kReportResting)));
    QTRY_VERIFY_WITH_TIMEOUT(report->CommandAvailable(), 2 * TForm1::kReportRestMs);
  }

  // The arrow at the right end of 打开 and Word 报告 opens their menus, with or without a record,
  // as Alt+Down does on the focused button; the caption left of it runs the command; the
  // tooltips name the menus.
  void splitButtonsOpenTheirMenusFromTheArrow() {
    QVERIFY(Split("Button1")->toolTip().contains(Q(TForm1::kRecentMenuHint)));
    QVERIFY(Split("Button2")->toolTip().contains(Q(TForm1::kReportMenuHint)));
    QCOMPARE(Split("Button1")->geometry(), QRect(8, 8, 100, 25));  // the fixed places
    QCOMPARE(Split("Button2")->geometry(), QRect(108, 8, 100, 25));

    SplitButton* report = Split("Button2");
    ClickAt(report, report->width() - SplitButton::kArrowWidth / 2);
    QMenu* menu = OpenMenu();
    QVERIFY(menu != nullptr);
    QCOMPARE(EntriesOf(menu),
             QStringList({"保存为 PDF…", "另存为 Word 文档…", "打印…", "报告设置…"}));
    QVERIFY(menu->actions().last()->isEnabled());  // 报告设置… without a record
    QVERIFY(menu->geometry().top() >= report->mapToGlobal(QPoint(0, report->height())).y());
    menu->close();
    QVERIFY(window_->opener->opened.empty());

    window_->form->OpenRecord(kExample);
    SplitButton* open = Split("Button1");
    ClickAt(open, open->width() - 4);
    menu = OpenMenu();
    QVERIFY(menu != nullptr);
    QVERIFY(EntriesOf(menu).constFirst().endsWith(Q("example.QTA")));
    menu->close();
    QVERIFY(window_->dialogs->filters.empty());  // the arrow opened no file dialog

    open->setFocus();
    QTest::keyClick(open, Qt::Key_Down, Qt::AltModifier);
    menu = OpenMenu();
    QVERIFY(menu != nullptr);
    menu->close();
    ClickAt(open, 30);  // the caption: the Open dialog, cancelled
    QCOMPARE(window_->dialogs->filters.size(), std::size_t{1});
  }

  // A failed load keeps its fixed text and says which file and why, in Chinese, below it.
  void failedLoadSaysWhichFileAndWhy() {
    const test::RecordFile empty(test::DataFile("open_empty.QTA"));
    window_->form->OpenRecord(empty.Path());
    QCOMPARE(window_->dialogs->messages,
             std::vector<std::string>{
                 "打开文件错误，请核对文件及文件名或路径......\n文件：" + empty.Path() +
                 "\n原因：第1行：读到此行时文件已结束（文件共0行），记录不完整"});
  }

  // "No" to replacing a file brings the save dialog back where it was, offering the name chosen;
  // the file saved then is named in the status line, whose button opens its folder.
  void noToReplacingGoesBackAndTheSaveIsToldWithItsFolder() {
    window_->form->OpenRecord(kSample);
    const QString folder = temp_.filePath(QStringLiteral("saved"));
    QVERIFY(QDir().mkpath(folder));
    const std::string taken = (folder + QStringLiteral("/taken.pdf")).toStdString();
    const std::string other = (folder + QStringLiteral("/other.pdf")).toStdString();
    std::ofstream(taken) << "kept";
    window_->dialogs->answers = {taken, other};
    window_->dialogs->ask_answer = false;
    window_->Find<QAction>("Button2_SavePdf")->trigger();
    QCOMPARE(window_->dialogs->questions, std::vector<std::string>{kReplaceFileQuestion + taken});
    QCOMPARE(window_->dialogs->suggested.size(), std::size_t{2});
    // Back in the folder, at the name chosen (in the system's own form of the path).
    QCOMPARE(NativePath(window_->dialogs->suggested[1]), NativePath(taken));
    QVERIFY(std::filesystem::file_size(other) > 1000);
    QCOMPARE(std::filesystem::file_size(taken), std::uintmax_t{4});

    QCOMPARE(Status(), Q(StatusLine::kSaved) + QString::fromStdString(other));
    auto* open_folder = window_->Find<QPushButton>("StatusLine_OpenFolder");
    QVERIFY(open_folder->isVisible());
    QCOMPARE(open_folder->text(), Q(StatusLine::kOpenFolder));
    open_folder->click();
    QCOMPARE(window_->opener->opened.size(), std::size_t{1});
    QCOMPARE(NativePath(window_->opener->opened.front()), NativePath(folder.toStdString()));

    // A chart's curve saved: the line names it; no program for folders: told with the folder.
    const std::string csv = (folder + QStringLiteral("/scan.csv")).toStdString();
    window_->dialogs->answers = {csv};
    window_->Find<QAction>("Chart_Scan_ExportData")->trigger();
    QCOMPARE(Status(), Q(StatusLine::kSaved) + QString::fromStdString(csv));
    window_->opener->succeeds = false;
    open_folder->click();
    QCOMPARE(window_->dialogs->messages.size(), std::size_t{1});
    const std::string& told = window_->dialogs->messages.front();
    const std::string prefix = TForm1::kFolderNotOpened;
    QVERIFY2(told.starts_with(prefix), told.c_str());
    QCOMPARE(NativePath(told.substr(prefix.size())), NativePath(folder.toStdString()));
  }
};

}  // namespace qta

QTEST_MAIN(qta::CommandsSayWhyTest)
#include "gui_test_commands_say_why.moc"
