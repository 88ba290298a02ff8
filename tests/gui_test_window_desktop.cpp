// The window with the desktop around it: what the screen shows while a dialog or message box
// waits, filling the work area once the window is on screen, telling the operator when no program
// opens the report or the help, the resting report button, and Qt's own texts in Chinese.
#include <QAbstractFileIconProvider>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest>
#include <filesystem>

#include "app/window/chinese_qt_texts.h"
#include "app/window/dialogs.h"
#include "app/window/split_button.h"
#include "chart/render/chart_renderer.h"
#include "chart/render/chart_style.h"
#include "chart/render/face_set.h"
#include "support/record_file.h"
#include "support/window_driver.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

const std::string kExample = QTA_SAMPLES "/example.QTA";
// The example with a fourth point in the sweep, in each stage and in the re-scan: a report needs
// more than three in each curve, also in the last stage, which a report leaves on view.
test::RecordSource Reportable() {
  using test::Inserted;
  return test::ExampleWith({Inserted(10, {"2300", "200"}), Inserted(20, {"6", "151"}),
                            Inserted(28, {"4", "139", "6", "137"}), Inserted(36, {"2300", "190"})});
}

// What the operator sees of the window at one moment.
struct Screen {
  QString caption;
  QString summary;
  bool notes_sign = false;
  bool charts_show_their_models = false;
};

// Whether each chart on screen is its model drawn anew: no picture of an earlier state is left.
bool ChartsShowTheirModels(const test::WindowDriver& window) {
  const Viewer& v = window.form->viewer();
  const std::pair<const char*, const Chart*> charts[] = {{"Chart_Scan", &v.Chart_Scan},
                                                         {"Chart_Work_0", &v.Chart_Work_0},
                                                         {"Chart_Check", &v.Chart_Check}};
  for (const auto& [name, model] : charts) {
    QWidget* widget = window.Find(name);
    QImage shown(widget->size(), QImage::Format_RGB32);
    widget->render(&shown, QPoint(), QRegion(),
                   QWidget::DrawWindowBackground);  // no labels over it
    QImage drawn(widget->size(), QImage::Format_RGB32);
    QPainter painter(&drawn);
    DrawChart(painter, *model, WindowTextOnWhite(widget->palette().color(QPalette::WindowText)));
    painter.end();
    if (shown != drawn) return false;
  }
  return true;
}

Screen ScreenOf(const test::WindowDriver& window) {
  return {window.form->windowTitle(), window.Find<QPlainTextEdit>("Memo")->toPlainText(),
          window.Find("Image_Notes")->isVisible(), ChartsShowTheirModels(window)};
}

// Draws every chart once, so that each keeps a picture of the record on view.
void PaintCharts(const test::WindowDriver& window) {
  for (const char* name : {"Chart_Scan", "Chart_Work_0", "Chart_Check"}) window.Find(name)->grab();
}

const QString kResetCaption = QStringLiteral("QTA-50 时效文件查看器");
const QString kResetSummary = QStringLiteral("时效小结：");

}  // namespace

class WindowDesktopTest : public QObject {
  Q_OBJECT

 public:
  // The programs' face set, made before the application.
  static void initMain() { PrepareFaceSet(); }

 private:
  QTemporaryDir temp_;  // the temporary directory of these tests, where the reports go
  std::unique_ptr<test::WindowDriver> window_;

  std::vector<std::filesystem::path> Reports() const {
    std::vector<std::filesystem::path> reports;
    std::error_code error;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(temp_.path().toStdString(), error)) {
      if (entry.path().extension() == ".docx") reports.push_back(entry.path());
    }
    return reports;
  }

 private slots:
  void initTestCase() {
    QVERIFY(temp_.isValid());
    // The report folder lies in the system's temporary folder: TMPDIR names it on POSIX
    // systems, TMP on Windows.
    for (const char* name : {"TMPDIR", "TMP"}) {
      qputenv(name, QFile::encodeName(QDir::toNativeSeparators(temp_.path())));
    }
  }
  void init() { window_ = std::make_unique<test::WindowDriver>(); }
  void cleanup() {
    window_.reset();
    for (const auto& report : Reports()) std::filesystem::remove(report);
  }

  // Open resets the view before its dialog: the dialog opens over the empty view, not over the
  // record loaded before.
  void openDialogShowsOverTheResetView() {
    QVERIFY(window_->Show());
    window_->Open(kExample);
    PaintCharts(*window_);
    std::optional<Screen> at_dialog;
    window_->dialogs->on_wait = [&](QWidget&) { at_dialog = ScreenOf(*window_); };
    window_->Click("Button1");  // cancelled
    QVERIFY(at_dialog.has_value());
    QCOMPARE(at_dialog->caption, kResetCaption);
    QCOMPARE(at_dialog->summary, kResetSummary);
    QVERIFY(at_dialog->charts_show_their_models);
  }

  // A load that fails part-way shows its message over the reset view it began with: nothing of
  // the record before, nor of what the load read before it failed (the notes sign of its faulty
  // line, its sweep, its axes), also when the window first appears meanwhile.
  void failedLoadsMessageShowsOverTheResetView() {
    for (const bool shown_before : {true, false}) {
      window_ = std::make_unique<test::WindowDriver>();
      if (shown_before) {
        QVERIFY(window_->Show());
        window_->Open(kExample);
        PaintCharts(*window_);
      }
      // The example counting three stages, from 3000 r/min, with a faulty sweep line: its sweep
      // and a note are read before the load stops at the missing marker of stage 3.
      const test::RecordFile missing_stage(test::ExampleWith({{0, "3000"}, {2, "3"}, {5, "x"}}));
      std::optional<Screen> at_message;
      int sweep_points = -1;
      double sweep_start = 0;
      window_->dialogs->on_wait = [&](QWidget&) {
        if (!window_->form->isVisible()) window_->Show();
        at_message = ScreenOf(*window_);
        sweep_points = window_->form->viewer().Series1.Count();
        sweep_start = window_->form->viewer().Chart_Check.bottom.Minimum();
      };
      window_->form->OpenRecord(missing_stage.Path());
      QCOMPARE(window_->dialogs->messages,
               std::vector<std::string>{"数据文件错误N2_S，请检查该文件数据及格式。"});
      QVERIFY(at_message.has_value());
      QCOMPARE(at_message->caption, kResetCaption);
      QCOMPARE(at_message->summary, kResetSummary);
      QVERIFY(!at_message->notes_sign);
      QVERIFY(at_message->charts_show_their_models);
      QCOMPARE(sweep_points, 0);
      QCOMPARE(sweep_start, 2000.0);
    }
  }

  // Before the window is on screen its frame is not known; the load's filling of the work area
  // waits until the window is shown, and then takes the frame into account.
  void workAreaIsFilledOnceTheWindowIsOnScreen() {
    window_->form->OpenRecord(kExample);
    QCOMPARE(window_->form->size(), QSize(kStartClientWidth, kStartClientHeight));
    QVERIFY(window_->Show());
    QTRY_COMPARE(window_->form->frameGeometry(), window_->form->screen()->availableGeometry());
  }

  // No program for .docx: the report is written, and the operator is told where it lies (and
  // offered a PDF, which this operator declines).
  void reportWithoutAWordProcessorIsToldWithItsPath() {
    QVERIFY(window_->Show());
    const test::RecordFile record(Reportable());
    window_->Open(record.Path());
    window_->opener->succeeds = false;
    window_->Click("Button2");
    QCOMPARE(window_->opener->opened.size(), std::size_t{1});
    const std::string report = window_->opener->opened.front();
    QVERIFY(std::filesystem::is_regular_file(report));
    QCOMPARE(window_->dialogs->questions,
             std::vector<std::string>{"未找到可打开报告的文字处理程序，报告已保存在：" + report +
                                      "\n是否另存为 PDF 文件？"});
  }

  // No program for PDF files: the help button says so, with the help document's path.
  void helpWithoutAPdfViewerIsToldWithItsPath() {
    QVERIFY(window_->Show());
    window_->opener->succeeds = false;
    window_->Click("Button4");
    const std::string help = window_->form->viewer().App_Dir + "Hint_Help50.pdf";
    QCOMPARE(window_->opener->opened, std::vector<std::string>{help});
    QCOMPARE(window_->dialogs->messages,
             std::vector<std::string>{"未找到可打开帮助文档的PDF阅读程序，帮助文档在：" + help});
  }

  // A second click while the first report is written or its word processor starts writes no
  // second report; once the button has rested, it writes the next one.
  void reportButtonRestsAfterAReport() {
    QVERIFY(window_->Show());
    const test::RecordFile record(Reportable());
    window_->Open(record.Path());
    auto* button = window_->Find<SplitButton>("Button2");
    window_->Click("Button2");
    window_->Click("Button2");
    QCOMPARE(window_->opener->opened.size(), std::size_t{1});
    QCOMPARE(Reports().size(), std::size_t{1});
    QVERIFY(!button->CommandAvailable());
    QTRY_VERIFY_WITH_TIMEOUT(button->CommandAvailable(), 2 * TForm1::kReportRestMs);
    window_->Click("Button2");
    QCOMPARE(window_->opener->opened.size(), std::size_t{2});
    QCOMPARE(Reports().size(), std::size_t{2});
  }

  // Qt's own dialogs speak Chinese like the rest of the window.
  void qtsOwnTextsAreChinese() {
    QVERIFY(InstallChineseQtTexts(*QCoreApplication::instance()));
    QMessageBox box(QMessageBox::Warning, QStringLiteral("通知 "), QStringLiteral("文字"),
                    QMessageBox::Ok);
    QCOMPARE(box.button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    QVERIFY(buttons != nullptr);
    QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
    QCOMPARE(dialog.labelText(QFileDialog::LookIn), QStringLiteral("查找范围："));
    // The type the file list gives a folder, which Qt's translations lack.
    const QTemporaryDir folder;
    QCOMPARE(QAbstractFileIconProvider().type(QFileInfo(folder.path())), QStringLiteral("文件夹"));
  }

  // Qt's own file dialog opens large enough for its columns, within the screen: the size, type
  // and date of a folder's entries show whole beside their names.
  void fileDialogOpensLargeEnoughForItsColumns() {
    QVERIFY(window_->Show());
    const QSize wanted = QSize(QtDialogs::kFileDialogWidth, QtDialogs::kFileDialogHeight)
                             .boundedTo(window_->form->screen()->availableGeometry().size() * 0.9);
    QSize opened;
    bool columns_whole = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      opened = dialog->size();
      auto* files = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
      // Once the folder's entries are listed, each column is as wide as they need, and all of
      // them lie within the list.
      columns_whole =
          files != nullptr && QTest::qWaitFor([files] {
            const QHeaderView* header = files->header();
            if (files->model()->rowCount(files->rootIndex()) == 0) return false;
            for (int column = 1; column < header->count(); ++column) {
              if (header->sectionSize(column) <
                  static_cast<const QAbstractItemView*>(files)->sizeHintForColumn(column))
                return false;
            }
            return header->sectionViewportPosition(header->count() - 1) +
                       header->sectionSize(header->count() - 1) <=
                   files->viewport()->width();
          });
      dialog->reject();
    });
    QtDialogs dialogs;
    QCOMPARE(dialogs.ChooseFile(*window_->form, "记录文件 (*.QTA)", QTA_SAMPLES), std::nullopt);
    QCOMPARE(opened, wanted);
    QVERIFY(columns_whole);
  }
};

}  // namespace qta

QTEST_MAIN(qta::WindowDesktopTest)
#include "gui_test_window_desktop.moc"
