// The window on the keyboard: the shortcuts of the buttons, the report's outputs and the paging,
// Enter on a focused button, the tab order, the context menus from the Menu key and Shift+F10 on
// a focused chart, and the menu entries greyed while there is nothing to write.
#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

#include "chart/render/face_set.h"
#include "support/open_menu.h"
#include "support/record_file.h"
#include "support/window_driver.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

using test::EntriesOf;
using test::OpenMenu;

const std::string kExample = QTA_SAMPLES "/example.QTA";
// 19 sweep points, three stages, 16 re-scan points: enough for a report.
const std::string kReadouts = QTA_TEST_DATA "/window_readouts.QTA";

}  // namespace

class WindowKeyboardTest : public QObject {
  Q_OBJECT

 public:
  // The programs' face set, made before the application.
  static void initMain() { PrepareFaceSet(); }

 private:
  QTemporaryDir temp_;  // the temporary directory of these tests, where the reports go
  std::optional<test::WindowDriver> window_;

  void Press(QKeyCombination keys) {
    QTest::keyClick(QApplication::focusWidget(), keys.key(), keys.keyboardModifiers());
  }
  QString Stage() const { return window_->LabelText("Label_n"); }

 private slots:
  void initTestCase() {
    QVERIFY(temp_.isValid());
    qputenv("TMPDIR", QFile::encodeName(temp_.path()));
  }
  void init() {
    window_.emplace();
    QVERIFY(window_->ShowActive());
  }
  void cleanup() {
    if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
    window_.reset();
  }

  // Each key does what its button or entry does: the dialog, the message or the view it opens.
  void shortcutsRunTheirCommands() {
    Press(Qt::CTRL | Qt::Key_O);  // the Open dialog, cancelled
    QCOMPARE(window_->dialogs->filters.size(), std::size_t{1});

    Press(Qt::Key_F1);  // the help document
    QCOMPARE(window_->opener->opened.size(), std::size_t{1});
    QVERIFY(window_->opener->opened[0].ends_with("Hint_Help50.pdf"));

    Press(Qt::CTRL | Qt::Key_E);  // disabled without a record: nothing opens
    QVERIFY(window_->form->findChild<QDialog*>(QStringLiteral("Form_Evaluation")) == nullptr);
    window_->form->OpenRecord(kReadouts);
    Press(Qt::CTRL | Qt::Key_E);
    auto* view = window_->form->findChild<QDialog*>(QStringLiteral("Form_Evaluation"));
    QVERIFY(view != nullptr);
    view->close();

    // Each report pages to the last stage; the first is on view again for the next.
    QTemporaryDir dir;
    window_->dialogs->printer_file = dir.filePath(QStringLiteral("printed.pdf"));
    Press(Qt::CTRL | Qt::Key_P);
    QVERIFY(QFileInfo::exists(window_->dialogs->printer_file));

    Press(Qt::Key_PageUp);
    Press(Qt::Key_PageUp);
    const std::string pdf = dir.filePath(QStringLiteral("report.pdf")).toStdString();
    window_->dialogs->answers.push_back(pdf);
    Press(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    QVERIFY(std::filesystem::is_regular_file(pdf));

    Press(Qt::Key_PageUp);
    Press(Qt::Key_PageUp);
    Press(Qt::CTRL | Qt::Key_R);  // the Word report, handed to the desktop
    QCOMPARE(window_->opener->opened.size(), std::size_t{2});
    QVERIFY(window_->opener->opened[1].ends_with(".docx"));

    Press(Qt::CTRL | Qt::Key_W);
    QVERIFY(!window_->form->isVisible());
  }

  // PageDown and Ctrl+Right page forward, PageUp and Ctrl+Left back, as far as there are stages;
  // in the summary the same keys move the caret instead.
  void pagingKeysPageTheStages() {
    window_->form->OpenRecord(kExample);
    window_->Find("Button1")->setFocus();
    QCOMPARE(Stage(), QStringLiteral("1"));
    Press(Qt::Key_PageDown);
    QCOMPARE(Stage(), QStringLiteral("2"));
    Press(Qt::Key_PageDown);  // the last stage
    QCOMPARE(Stage(), QStringLiteral("2"));
    Press(Qt::CTRL | Qt::Key_Left);
    QCOMPARE(Stage(), QStringLiteral("1"));
    Press(Qt::CTRL | Qt::Key_Right);
    QCOMPARE(Stage(), QStringLiteral("2"));
    Press(Qt::Key_PageUp);
    QCOMPARE(Stage(), QStringLiteral("1"));

    auto* memo = window_->Find<QPlainTextEdit>("Memo");
    memo->setFocus();
    memo->moveCursor(QTextCursor::Start);
    for (const QKeyCombination keys :
         {QKeyCombination(Qt::Key_PageDown), QKeyCombination(Qt::CTRL | Qt::Key_Right)}) {
      const int caret = memo->textCursor().position();
      Press(keys);
      QVERIFY(memo->textCursor().position() > caret);
      QCOMPARE(Stage(), QStringLiteral("1"));
    }
  }

  // Enter clicks the button that has focus, as Space does; Tab goes left to right, top to bottom.
  void enterClicksAFocusedButtonAndTabGoesLeftToRight() {
    window_->form->OpenRecord(kExample);
    window_->Find("Button3")->setFocus();
    Press(Qt::Key_Return);  // Clear
    QCOMPARE(window_->form->viewer().Series1.Count(), 0);
    window_->Find("Button4")->setFocus();
    Press(Qt::Key_Enter);  // on the keypad: help
    QCOMPARE(window_->opener->opened.size(), std::size_t{1});

    window_->form->OpenRecord(kReadouts);  // the evaluation button and the notes panel enabled
    window_->Click("Image_Notes");
    window_->Find("Button1")->setFocus();
    QStringList order;
    for (int i = 0; i < 12; ++i) {
      Press(Qt::Key_Tab);
      order << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(order, QStringList({"Button2", "Button3", "Button4", "Button5", "Button_Evaluation",
                                 "Chart_Scan", "Chart_Work_0", "Chart_Check", "Memo", "Memo_Notes",
                                 "Button6", "Button1"}));
  }

  // A focused chart shows a frame and opens its context menu from the keyboard; so does a button
  // with a menu.
  void menuKeyAndShiftF10OpenTheMenuOfTheFocusedControl() {
    window_->form->OpenRecord(kExample);
    QWidget* chart = window_->Find("Chart_Check");
    const QImage unfocused = chart->grab().toImage();
    chart->setFocus();
    QVERIFY(chart->grab().toImage() != unfocused);  // the focus frame

    for (const QKeyCombination keys :
         {QKeyCombination(Qt::Key_Menu), QKeyCombination(Qt::SHIFT | Qt::Key_F10)}) {
      Press(keys);
      QMenu* menu = OpenMenu();
      QVERIFY(menu != nullptr);
      QCOMPARE(EntriesOf(menu), QStringList({"放大", "缩小", "适合纵轴", "复原", "", "复制图片",
                                             "保存图片…", "导出数据…"}));
      QVERIFY(chart->rect().contains(chart->mapFromGlobal(menu->pos())));
      menu->close();
    }
    window_->Find("Button2")->setFocus();
    Press(Qt::Key_Menu);
    QMenu* menu = OpenMenu();
    QVERIFY(menu != nullptr);
    QVERIFY(menu->toolTipsVisible());
    QCOMPARE(EntriesOf(menu),
             QStringList({"保存为 PDF…", "另存为 Word 文档…", "打印…", "报告设置…"}));
    menu->close();
  }

  // With nothing to write, the outputs are greyed and say why; nothing is written by their keys.
  // A record too short to report keeps the charts' entries and greys the report's.
  void entriesWithNothingToWriteAreGreyedWithTheirReason() {
    struct Entry {
      const char* name;
      bool with_short_record;  // enabled with a record of too few points to report
    };
    const Entry entries[] = {
        {"Button2_SavePdf", false},       {"Button2_SaveDocx", false},
        {"Button2_Print", false},         {"Chart_Scan_CopyPicture", true},
        {"Chart_Scan_SavePicture", true}, {"Chart_Work_0_ExportData", true},
        {"Chart_Check_ExportData", true},
    };
    for (const Entry& e : entries) {
      const auto* action = window_->Find<QAction>(e.name);
      QVERIFY2(!action->isEnabled(), e.name);
      QCOMPARE(action->toolTip(), QStringLiteral("请先打开时效记录"));
    }
    // The lab settings are no output: they are edited with or without a record.
    QVERIFY(window_->Find<QAction>("Button2_Settings")->isEnabled());
    Press(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    Press(Qt::CTRL | Qt::Key_P);
    QVERIFY(window_->dialogs->filters.empty());  // no save or print dialog

    window_->form->OpenRecord(kExample);  // three points in the first stage: too few to report
    for (const Entry& e : entries) {
      const auto* action = window_->Find<QAction>(e.name);
      QVERIFY2(action->isEnabled() == e.with_short_record, e.name);
    }
    QVERIFY(window_->Find<QAction>("Button2_SavePdf")->toolTip().contains(QStringLiteral("3")));

    // The re-scan without points: its chart writes nothing, the other charts do.
    const test::RecordFile no_rescan(test::ExampleWith({test::Removed(30, 35)}));
    window_->form->OpenRecord(no_rescan.Path());
    QVERIFY(window_->dialogs->messages.empty());
    QVERIFY(!window_->Find<QAction>("Chart_Check_ExportData")->isEnabled());
    QCOMPARE(window_->Find<QAction>("Chart_Check_ExportData")->toolTip(),
             QStringLiteral("这条曲线没有数据"));
    QVERIFY(window_->Find<QAction>("Chart_Scan_ExportData")->isEnabled());

    window_->Click("Button3");  // Clear greys them again
    QVERIFY(!window_->Find<QAction>("Chart_Scan_ExportData")->isEnabled());
  }
};

}  // namespace qta

QTEST_MAIN(qta::WindowKeyboardTest)
#include "gui_test_window_keyboard.moc"
