// The main window on the offscreen platform: loading through the window, paging, readouts, the
// notes panel, Clear, the outputs of the context menus, splitters and resizing. The file dialog and
// the message boxes are answered by a stand-in, so nothing waits for an operator.
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

#include "app/window/tform1.h"
#include "chart/chart_geometry.h"
#include "chart/render/face_set.h"
#include "display/readout.h"
#include "tests/support/window_driver.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

using test::WindowDriver;

// The sample record that the loading, typing and drop tests open; QTA_SAMPLES is joined to the
// literal at compile time.
const QString kExample = QStringLiteral(QTA_SAMPLES "/example.QTA");
// 19 sweep points (the pair of line 11 is faulty), three stages, 16 re-scan points.
const QString kReadouts = QStringLiteral(QTA_TEST_DATA "/window_readouts.QTA");

// Turns the viewer's UTF-8 strings into QString, so that QCOMPARE checks them against Chinese
// literals.
QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

}  // namespace

// Each slot runs on a fresh window, so no test depends on what an earlier one loaded, paged or
// opened.
class WindowTest : public QObject {
  Q_OBJECT

 public:
  // The programs' face set, made before the application.
  static void initMain() { PrepareFaceSet(); }

 private:
  std::optional<WindowDriver> window_;

  // Looks up a child of the form by its object name through the driver. With no type given it
  // yields a plain QWidget.
  template <typename T = QWidget>
  T* Find(const char* name) {
    return window_->Find<T>(name);
  }
  // QTest clicks the left button at the widget's centre.
  void Click(const char* name) { QTest::mouseClick(Find(name), Qt::LeftButton); }
  // Loads a record through Button1 and the file dialog.
  void OpenThroughTheDialog(const QString& path) {
    window_->dialogs->answers.push_back(path.toStdString());
    Click("Button1");
  }
  // Also used for the paging buttons, so the SpeedButton_* names must resolve to QLabels.
  QString LabelText(const char* name) { return Find<QLabel>(name)->text(); }
  // Chooses an entry of a context menu.
  void Choose(const char* entry) { Find<QAction>(entry)->trigger(); }
  // Gives an empty array when the file cannot be opened, so a missing output fails the startsWith
  // checks instead of stopping the test.
  static QByteArray FileContent(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // Sends a plain move with no button held straight to the widget. This is the hover that drives
  // the chart readout.
  void MoveMouse(QWidget* widget, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
  }
  // The look shared by a new window, Clear and a failed load: default title and summary, empty
  // notes, every paging, readout and notes widget hidden, and no sweep points.
  void CheckResetLook() {
    QCOMPARE(window_->form->windowTitle(), QStringLiteral("QTA-50 时效文件查看器"));
    QCOMPARE(Find<QPlainTextEdit>("Memo")->toPlainText(), QStringLiteral("时效小结："));
    QCOMPARE(Find<QPlainTextEdit>("Memo_Notes")->toPlainText(), QString());
    for (const char* name :
         {"Label_Sv", "Label_Time", "Label_n", "SpeedButton_Left", "SpeedButton_Reft",
          "Image_Notes", "Panel_Notes", "Panel_Mark1", "Panel_Mark2", "Panel_Mark3"}) {
      QVERIFY2(!Find(name)->isVisible(), name);
    }
    QCOMPARE(window_->form->viewer().Series1.Count(), 0);
  }

 private slots:
  void init() {
    window_.emplace();
    QVERIFY(window_->Show());
  }
  void cleanup() { window_.reset(); }

  // Before any load the form keeps its designed client size. The left pane is half of it less 2
  // pixels, and the top-right pane and toolbar panel have fixed heights.
  void startsInTheResetLookWithTheDesignedLayout() {
    CheckResetLook();
    QCOMPARE(window_->form->size(), QSize(kStartClientWidth, kStartClientHeight));
    QCOMPARE(Find("Panel_L")->width(), kStartClientWidth / 2 - 2);
    QCOMPARE(Find("Panel_RTop")->height(), 202);
    QCOMPARE(Find("Panel2")->height(), 41);

    struct Control {
      const char* name;
      QRect place;
      const char* caption;
      const char* hint;
    };
    // Each hint names the button's keys after the designed text.
    const Control toolbar[] = {
        {"Button1", {8, 8, 100, 25}, "打开", "打开查看时效记录（Ctrl+O）"},
        {"Button2", {108, 8, 100, 25}, "Word 报告", "形成Word格式报告（Ctrl+R）"},
        {"Button3", {208, 8, 100, 25}, "清除", "清除数据"},
        {"Button4", {308, 8, 100, 25}, "帮助", "查看帮助（F1）"},
        {"Button5", {460, 8, 100, 25}, "关闭", "关闭本查看器（Ctrl+W、Alt+F4）"},
        {"Image_Notes", {608, 10, 20, 20}, "", "擦看文件错误记录"},
    };
    for (const Control& c : toolbar) {
      QWidget* widget = Find(c.name);
      QCOMPARE(widget->geometry(), c.place);
      QVERIFY2(widget->toolTip().startsWith(QString::fromUtf8(c.hint)), c.name);
      // Image_Notes is not a push button, so its empty caption is never compared.
      if (auto* button = qobject_cast<QPushButton*>(widget)) {
        QCOMPARE(button->text(), QString::fromUtf8(c.caption));
      }
    }
  }

  // The example has two stages. A left label shows "[" when there is no earlier stage, a right
  // label shows "]" when there is no later one, and otherwise each names the neighbouring stage
  // number.
  void opensTheExampleAndPagesThroughItsStages() {
    OpenThroughTheDialog(kExample);
    QCOMPARE(window_->dialogs->filters, std::vector<std::string>{"记录文件(*.QTA);;全部类型(*.*)"});
    QVERIFY(window_->dialogs->messages.empty());
    QCOMPARE(window_->form->windowTitle(), QStringLiteral("QTA-50 时效文件查看器 ") + kExample);
    // After a load through the dialog the window's frame covers the screen's available work area.
    QCOMPARE(window_->form->frameGeometry(), window_->form->screen()->availableGeometry());

    const std::vector<std::string>& summary = window_->form->viewer().Memo.lines;
    QVERIFY(summary.size() > 5);
    // Each line of the viewer's summary is one line of the edit, so the split count equals the
    // model's line count.
    QCOMPARE(Find<QPlainTextEdit>("Memo")->toPlainText().split(QLatin1Char('\n')).size(),
             qsizetype(summary.size()));
    QVERIFY(
        Find<QPlainTextEdit>("Memo")->toPlainText().contains(QStringLiteral("构件名称：焊接支架")));

    // The panes are halves of the window it now fills.
    QCOMPARE(Find("Panel_L")->width(), Find("Panel_0")->width() / 2 - 2);
    QCOMPARE(Find("Panel_RTop")->height(), Find("Panel_R")->height() / 2 - 2);

    QCOMPARE(LabelText("Label_Time"), QStringLiteral("时效时间：20分钟"));
    QCOMPARE(LabelText("Label_Sv"), QStringLiteral("时效转速：3000 rpm"));
    QCOMPARE(LabelText("SpeedButton_Left"), QStringLiteral("[ <<"));
    QCOMPARE(LabelText("Label_n"), QStringLiteral("1"));
    QCOMPARE(LabelText("SpeedButton_Reft"), QStringLiteral(">> 2"));
    Click("SpeedButton_Reft");
    QCOMPARE(LabelText("SpeedButton_Left"), QStringLiteral("1 <<"));
    QCOMPARE(LabelText("Label_n"), QStringLiteral("2"));
    QCOMPARE(LabelText("SpeedButton_Reft"), QStringLiteral(">> ]"));
    QCOMPARE(LabelText("Label_Time"), QStringLiteral("时效时间：10分钟"));
    Click("SpeedButton_Reft");  // the last stage: nothing changes
    QCOMPARE(LabelText("Label_n"), QStringLiteral("2"));
    Click("SpeedButton_Left");
    QCOMPARE(LabelText("SpeedButton_Left"), QStringLiteral("[ <<"));
    QCOMPARE(LabelText("Label_Time"), QStringLiteral("时效时间：20分钟"));
  }

  // The readout needs the chart both sized like its model and armed by a timer. A hover before
  // arming shows nothing.
  void showsAReadoutOnceTheTimerHasFired() {
    window_->form->OpenRecord(kReadouts.toStdString());
    auto* chart = Find("Chart_Scan");
    const Viewer& v = window_->form->viewer();
    // Widget and model share their size, so XPixel and YPixel of the model give widget
    // coordinates.
    QCOMPARE(v.Chart_Scan.width, chart->width());
    QCOMPARE(v.Chart_Scan.height, chart->height());
    const QPoint on_point(XPixel(v.Chart_Scan, 2700), YPixel(v.Chart_Scan, 9));

    MoveMouse(chart, on_point);  // not armed yet
    QVERIFY(!Find("Panel_Mark1")->isVisible());

    // Move_Ready is set by a timer, so it is polled for up to 5000 ms before hovering again.
    QTRY_COMPARE_WITH_TIMEOUT(v.Move_Ready, std::uint8_t{1}, 5000);
    MoveMouse(chart, on_point);
    QWidget* panel = Find("Panel_Mark1");
    QVERIFY(panel->isVisible());
    // Sized to its texts, centred above the point.
    const MarkerPanel& model = v.Panel_Mark1;
    QCOMPARE(panel->geometry(), QRect(model.left, model.top, model.width, model.height));
    QCOMPARE(panel->x(), on_point.x() - panel->width() / 2);
    // QRect::bottom() is top + height - 1, so adding 1 gives the first row below the panel. That
    // row must sit kReadoutPanelLift pixels above the point.
    QCOMPARE(panel->geometry().bottom() + 1, on_point.y() - kReadoutPanelLift);
    QCOMPARE(LabelText("Label_Marks1_X"), QStringLiteral("2700"));
    QCOMPARE(LabelText("Label_Marks1_Y"), QStringLiteral("9"));
    QCOMPARE(v.Series1_M.Count(), 1);
    QCOMPARE(chart->cursor().shape(), Qt::PointingHandCursor);

    // At (2,2) there is no point, so the panel hides, the marker series empties and the cursor
    // returns to an arrow.
    MoveMouse(chart, {2, 2});
    QVERIFY(!panel->isVisible());
    QCOMPARE(v.Series1_M.Count(), 0);
    QCOMPARE(chart->cursor().shape(), Qt::ArrowCursor);
  }

  void notesPanelOpensAndCloses() {
    window_->form->OpenRecord(kReadouts.toStdString());
    QVERIFY(Find("Image_Notes")->isVisible());
    QVERIFY(!Find("Panel_Notes")->isVisible());
    // The notes panel takes its 240 pixels from the right pane, and Button6 gives them back.
    const int right_width = Find("Panel_R")->width();

    Click("Image_Notes");
    QVERIFY(Find("Panel_Notes")->isVisible());
    QCOMPARE(Find("Panel_Notes")->width(), 240);
    QCOMPARE(Find("Panel_R")->width(), right_width - 240);
    QCOMPARE(Find<QPlainTextEdit>("Memo_Notes")->toPlainText(),
             QStringLiteral("第11行（扫频数据）错误----忽略处理"));

    Click("Button6");
    QVERIFY(!Find("Panel_Notes")->isVisible());
    QVERIFY(Find("Image_Notes")->isVisible());
    QCOMPARE(Find("Panel_R")->width(), right_width);
  }

  // Clear must also close the notes panel opened here.
  void clearReturnsToTheResetLook() {
    window_->form->OpenRecord(kReadouts.toStdString());
    Click("Image_Notes");
    Click("Button3");
    CheckResetLook();
  }

  void failedLoadTellsTheOperatorAndResets() {
    // A missing file fails the load. Exactly one message box appears, with the caption "通知 "
    // including its trailing space.
    window_->form->OpenRecord(QTA_TEST_DATA "/no_such_record.QTA");
    QCOMPARE(window_->dialogs->messages.size(), std::size_t{1});
    QCOMPARE(window_->dialogs->captions, std::vector<std::string>{"通知 "});
    CheckResetLook();
  }

  void droppedRecordOpens() {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(kExample)});
    QVERIFY(window_->Drop(data));
    // Polled, since the drop's load need not be done when Drop returns. The title carries the path
    // with native separators.
    QTRY_COMPARE(window_->form->windowTitle(),
                 QStringLiteral("QTA-50 时效文件查看器 ") + QDir::toNativeSeparators(kExample));
    // No filter was recorded, so the drop opened no file dialog.
    QVERIFY(window_->dialogs->filters.empty());  // no dialog shown
  }

  void typedSummaryReachesTheViewer() {
    window_->form->OpenRecord(kExample.toStdString());
    auto* memo = Find<QPlainTextEdit>("Memo");
    // Typing goes at the end of the last summary line.
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, QStringLiteral("!"));
    QTest::keyClick(memo, Qt::Key_Return);
    // A key event with no key code but with text inserts the whole Chinese string at once.
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier,
                    QStringLiteral("检验员：王"));
    QApplication::sendEvent(memo, &typed);
    const std::vector<std::string>& lines = window_->form->viewer().Memo.lines;
    // The edit is mirrored into Viewer::Memo: the "!" joined the last line of the example, and
    // Return started the new last line.
    QCOMPARE(Text(lines.back()), QStringLiteral("检验员：王"));
    QCOMPARE(Text(lines[lines.size() - 2]), QStringLiteral("本次时效完成时间：2008-06-18 15:42!"));
  }

  void reportButtonOffersPdfPrintingAndSettingsBesideItsCaption() {
    QStringList entries;
    // The split button's menu entries in their order. Its caption stays the designed one.
    for (const QAction* action : Find("Button2")->actions()) entries << action->text();
    QCOMPARE(entries, QStringList({"保存为 PDF…", "另存为 Word 文档…", "打印…", "报告设置…"}));
    QCOMPARE(Find<QPushButton>("Button2")->text(), QStringLiteral("Word 报告"));
    // All three charts carry the same eight entries. The empty text is the separator's.
    for (const char* chart : {"Chart_Scan", "Chart_Work_0", "Chart_Check"}) {
      entries.clear();
      for (const QAction* action : Find(chart)->actions()) entries << action->text();
      // The view's entries, a separator, then the outputs.
      QCOMPARE(entries, QStringList({"放大", "缩小", "适合纵轴", "复原", "", "复制图片",
                                     "保存图片…", "导出数据…"}));
    }
  }

  // Each path pushed onto answers answers the next save dialog in turn.
  void savesTheReportAsPdfAndACurveAsCsvThroughTheDialogs() {
    window_->form->OpenRecord(kReadouts.toStdString());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("报告.pdf"));
    window_->dialogs->answers.push_back(pdf.toStdString());
    Choose("Button2_SavePdf");
    QVERIFY(window_->dialogs->messages.empty());
    QCOMPARE(window_->dialogs->filters.back(), "PDF 文件(*.pdf)");
    const auto suggested_name = [&] {
      return QFileInfo(Text(window_->dialogs->suggested.back())).fileName();
    };
    // The suggestion joins the part name from the record with its completion time.
    QCOMPARE(suggested_name(), QStringLiteral("焊接支架时效报告_2008-06-18_1542.pdf"));
    QVERIFY(FileContent(pdf).startsWith("%PDF-"));
    // The report paged through the stages and left the last on view.
    QCOMPARE(LabelText("Label_n"), QStringLiteral("3"));

    const QString csv = dir.filePath(QStringLiteral("sweep.csv"));
    window_->dialogs->answers.push_back(csv.toStdString());
    Choose("Chart_Scan_ExportData");
    QCOMPARE(suggested_name(), QStringLiteral("焊接支架_sweep_before.csv"));
    const QByteArray data = FileContent(csv);
    // Each value as the chart holds it (190 x 0.01 G), rounded to 15 significant digits.
    QVERIFY(data.startsWith("\xEF\xBB\xBFspeed_rpm,acceleration_g\n2000,1.5\n2100,1.9\n2200,2.3"));
    // One line per sweep point plus the header, each ending in a newline.
    QCOMPARE(data.count('\n'), window_->form->viewer().Series1.Count() + 1);

    // An existing file is replaced only when the operator agrees.
    window_->dialogs->answers.push_back(csv.toStdString());
    Choose("Chart_Work_0_ExportData");
    QCOMPARE(window_->dialogs->questions.size(), std::size_t{1});
    QVERIFY(Text(window_->dialogs->questions[0]).endsWith(csv));
    QCOMPARE(FileContent(csv), data);
    // With the answer set to yes, the same export now replaces the sweep data with the time curve.
    window_->dialogs->ask_answer = true;
    window_->dialogs->answers.push_back(csv.toStdString());
    Choose("Chart_Work_0_ExportData");
    QVERIFY(FileContent(csv).startsWith("\xEF\xBB\xBFtime_s,acceleration_g\n"));
    // Counting hidden files too, only the PDF and the CSV remain, so the replacement left no extra
    // file behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
  }

  void printsTheReportOnTheChosenPrinter() {
    window_->form->OpenRecord(kReadouts.toStdString());
    QTemporaryDir dir;
    Choose("Button2_Print");  // cancelled: nothing printed
    window_->dialogs->printer_file = dir.filePath(QStringLiteral("printed.pdf"));
    Choose("Button2_Print");
    QVERIFY(window_->dialogs->messages.empty());
    QVERIFY(FileContent(window_->dialogs->printer_file).startsWith("%PDF-"));
  }

  // The copied picture has the chart's size, and its corner pixel is the white background.
  void copiesAChartPictureToTheClipboard() {
    window_->form->OpenRecord(kReadouts.toStdString());
    Choose("Chart_Work_0_CopyPicture");
    const QImage picture = QGuiApplication::clipboard()->image();
    QCOMPARE(picture.size(), Find("Chart_Work_0")->size());
    QCOMPARE(picture.pixelColor(1, 1), QColor(Qt::white));
  }

  // Dragging from x=1 to x=41 widens the left pane by 40 pixels.
  void splitterDragHoldsUntilTheWindowIsResized() {
    QWidget* splitter = Find("Splitter1");
    QTest::mousePress(splitter, Qt::LeftButton, Qt::NoModifier, {1, 50});
    QMouseEvent drag(QEvent::MouseMove, QPointF(41, 50), splitter->mapToGlobal(QPointF(41, 50)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(splitter, &drag);
    QTest::mouseRelease(splitter, Qt::LeftButton, Qt::NoModifier, {41, 50});
    const int left_width = kStartClientWidth / 2 - 2;  // the creation rule's half
    QCOMPARE(Find("Panel_L")->width(), left_width + 40);
    // The right pane loses those 40 pixels: the start width less the left pane and two 2-pixel
    // allowances.
    QCOMPARE(Find("Panel_R")->width(), kStartClientWidth - 2 - left_width - 40 - 2);

    window_->form->resize(900, 600);
    // A resize re-applies the halving rule and drops the drag: 900 / 2 - 2 = 448. It is polled,
    // since the layout may settle later.
    QTRY_COMPARE(Find("Panel_L")->width(), 448);
    QCOMPARE(Find("Panel_RTop")->height(), Find("Panel_R")->height() / 2 - 2);
  }
};

}  // namespace qta

// QTEST_MAIN calls initMain before the application exists, so the face set is prepared first.
QTEST_MAIN(qta::WindowTest)
#include "gui_test_window.moc"
