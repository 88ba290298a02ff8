// The window reading a large record on the offscreen platform: the window keeps handling its
// events while the record is read, the progress dialog's Cancel leaves the view reset as a
// cancelled file dialog does, and a record read in the background leaves what the Open command
// leaves when it runs at once.
#include <QDir>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>
#include <optional>

#include "app/window/tform1.h"
#include "chart/render/face_set.h"
#include "record/open_command.h"
#include "tests/support/fake_shell.h"
#include "tests/support/paint_counter.h"
#include "tests/support/window_driver.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

// A record too large to be read within a fifth of a second here: a long sweep with a faulty pair,
// two stages, a re-scan and the summary. An optimised build (the Windows one) reads some ten
// times as fast as the tests' sanitized build.
#ifdef NDEBUG
constexpr int kPairs = 4'000'000;
#else
constexpr int kPairs = 400'000;
#endif

std::string LargeRecord() {
  std::string text = "2000\r\n8000\r\n2\r\nS1_S\r\n";
  for (int i = 0; i < kPairs; ++i) {
    text += std::to_string(2000 + i / 100) + "." + std::to_string(i % 100) + "\r\n";
    text += i == 7 ? "x7\r\n" : std::to_string(100 + i % 400) + "\r\n";
  }
  text += "S1_E\r\nN0_S\r\n20\r\n3000\r\n0\r\n150\r\n2\r\n152\r\nN0_E\r\n";
  text += "N1_S\r\n10\r\n3200\r\n0\r\n140\r\nN1_E\r\n";
  text += "S3_S\r\n2000\r\n110\r\n2100\r\n130\r\nS3_E\r\n";
  text += "C_S\r\npart\r\n2000\r\n8000\r\n0\r\n2200\r\n410\r\n2210\r\n380\r\nt\r\nC_E\r\n";
  return text;
}

}  // namespace

class RecordLoaderTest : public QObject {
  Q_OBJECT

 public:
  // The programs' face set, made before the application.
  static void initMain() { PrepareFaceSet(); }

 private:
  QTemporaryDir folder_;
  QString record_;
  std::optional<test::WindowDriver> window_;

  QProgressDialog* Progress() { return window_->form->findChild<QProgressDialog*>("LoadProgress"); }
  bool Reading() { return Progress() != nullptr && Progress()->isVisible(); }
  void OpenLargeRecord() {
    window_->dialogs->answers.push_back(record_.toStdString());
    QTest::mouseClick(window_->form->findChild<QPushButton*>("Button1"), Qt::LeftButton);
  }

 private slots:
  void initTestCase() {
    QVERIFY(folder_.isValid());
    record_ = QDir(folder_.path()).filePath("large.QTA");
    std::ofstream(record_.toStdString(), std::ios::binary) << LargeRecord();
  }
  void init() {
    window_.emplace();
    QVERIFY(window_->Show());
  }
  void cleanup() { window_.reset(); }

  void windowPaintsWhileTheRecordIsRead() {
    OpenLargeRecord();
    QVERIFY(Reading());
    QCOMPARE(window_->form->windowTitle(), QStringLiteral("QTA-50 时效文件查看器"));
    test::PaintCounter counter;
    window_->form->installEventFilter(&counter);
    window_->form->update();
    QTRY_VERIFY(counter.paints > 0);
    QVERIFY(Reading());
    window_->form->removeEventFilter(&counter);
  }

  void cancelLeavesTheViewReset() {
    OpenLargeRecord();
    QVERIFY(Reading());
    QPushButton* cancel = Progress()->findChild<QPushButton*>();
    QVERIFY(cancel != nullptr);
    QTest::mouseClick(cancel, Qt::LeftButton);
    QTRY_VERIFY(Progress() == nullptr);  // the dialog is gone once control is back

    QCOMPARE(window_->form->windowTitle(), QStringLiteral("QTA-50 时效文件查看器"));
    QCOMPARE(window_->form->findChild<QPlainTextEdit*>("Memo")->toPlainText(),
             QStringLiteral("时效小结："));
    QCOMPARE(window_->form->findChild<QPlainTextEdit*>("Memo_Notes")->toPlainText(), QString());
    const Viewer& v = window_->form->viewer();
    QCOMPARE(v.Series1.Count(), 0);
    QCOMPARE(v.Stage_Count, 0);
    QVERIFY(!v.Time_Move.enabled);
    QVERIFY(window_->dialogs->messages.empty());
    QCOMPARE(v.File_Name, record_.toStdString());  // named by the dialog, as before the reading
  }

  void recordReadInTheBackgroundIsTheOneReadAtOnce() {
    OpenLargeRecord();
    QVERIFY(Reading());
    QTRY_VERIFY_WITH_TIMEOUT(!Reading(), 300'000);

    test::FakeShell shell;
    Viewer at_once(shell);
    QVERIFY(OpenRecordFile(at_once, record_.toStdString()).Loaded());
    const Viewer& v = window_->form->viewer();
    QCOMPARE(v.Caption, at_once.Caption);
    QVERIFY(v.Time_Move.enabled);
    QVERIFY(window_->dialogs->messages.empty());
    QCOMPARE(v.Memo.lines, at_once.Memo.lines);
    QCOMPARE(v.Memo_Notes.lines, at_once.Memo_Notes.lines);
    QCOMPARE(v.Memo_Notes.lines, std::vector<std::string>{"第19行（扫频数据）错误----忽略处理"});
    QCOMPARE(v.Stage_Count, at_once.Stage_Count);
    QCOMPARE(v.Stage_Span, at_once.Stage_Span);
    QCOMPARE(v.Work_Data, at_once.Work_Data);
    for (const auto& [shown, read] : {std::pair{&v.Series1, &at_once.Series1},
                                      {&v.Series20, &at_once.Series20},
                                      {&v.Series3, &at_once.Series3},
                                      {&v.Series1_MK, &at_once.Series1_MK},
                                      {&v.Series3_MK, &at_once.Series3_MK}}) {
      QCOMPARE(shown->Xs(), read->Xs());
      QCOMPARE(shown->Ys(), read->Ys());
    }
    QCOMPARE(v.Series1.Count(), kPairs - 1);
    for (const auto& [shown, read] : {std::pair{&v.Chart_Scan, &at_once.Chart_Scan},
                                      {&v.Chart_Work_0, &at_once.Chart_Work_0},
                                      {&v.Chart_Check, &at_once.Chart_Check}}) {
      QCOMPARE(shown->bottom.Minimum(), read->bottom.Minimum());
      QCOMPARE(shown->bottom.Maximum(), read->bottom.Maximum());
    }
    QCOMPARE(v.Label_Time.text, at_once.Label_Time.text);
    QCOMPARE(v.Label_n.text, at_once.Label_n.text);
    QCOMPARE(v.SpeedButton_Reft.visible, at_once.SpeedButton_Reft.visible);
  }
};

}  // namespace qta

QTEST_MAIN(qta::RecordLoaderTest)
#include "gui_test_record_loader.moc"
