// The evaluation view on the offscreen platform: reached from the toolbar only with a record on
// view, showing the chart, the items, the conclusion and the rules, its check box setting what
// the report holds.
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QtTest>
#include <optional>

#include "app/window/chart_widget.h"
#include "app/window/tform1.h"
#include "chart/render/face_set.h"
#include "tests/support/window_driver.h"
#include "viewer/viewer.h"

namespace qta {

// Each test gets a window of its own, made in init and dropped in cleanup, so a record opened or a
// box checked in one test never reaches the next.
class EvaluationViewTest : public QObject {
  Q_OBJECT

 public:
  // The programs' face set, made before the application.
  static void initMain() { PrepareFaceSet(); }

 private:
  std::optional<test::WindowDriver> window_;

  // Looks a control up by object name among all descendants; a missing one ends the whole run
  // through qFatal, since every caller uses the pointer at once. T defaults to QWidget, which is
  // enough for clicks and visibility checks.
  template <typename T = QWidget>
  T* Find(QObject* parent, const char* name) {
    T* widget = parent->findChild<T*>(QString::fromLatin1(name));
    if (widget == nullptr) qFatal("no control %s", name);
    return widget;
  }
  QPushButton* EvaluationButton() {
    return Find<QPushButton>(window_->form.get(), "Button_Evaluation");
  }
  // Opens the view from the toolbar and waits until it shows.
  QDialog* OpenView() {
    QTest::mouseClick(EvaluationButton(), Qt::LeftButton);
    auto* view = Find<QDialog>(window_->form.get(), "Form_Evaluation");
    if (!QTest::qWaitForWindowExposed(view)) qFatal("the evaluation view did not show");
    return view;
  }
  QString Cell(QDialog* view, int row, int column) {
    // Rows and columns count from zero: row 2, column 1 gives Cell_2_1, the measured values of
    // item c.
    const std::string name = "Cell_" + std::to_string(row) + "_" + std::to_string(column);
    return Find<QLabel>(view, name.c_str())->text();
  }

 private slots:
  void init() {
    window_.emplace();
    QVERIFY(window_->Show());
  }
  void cleanup() { window_.reset(); }

  void buttonFollowsTheToolbarAndIsEnabledOnlyWithARecord() {
    QPushButton* button = EvaluationButton();
    QCOMPARE(button->text(), QStringLiteral("效果评定"));
    QCOMPARE(button->geometry(), QRect(636, 8, 80, 25));
    QVERIFY(!button->isEnabled());
    window_->form->OpenRecord(QTA_SAMPLES "/example.QTA");
    QVERIFY(button->isEnabled());
    // Clearing the record greys the button again.
    QTest::mouseClick(Find(window_->form.get(), "Button3"), Qt::LeftButton);  // Clear
    QVERIFY(!button->isEnabled());
    // A good record followed by a failed load leaves one error message and the button disabled, so
    // a failed load does not keep the earlier record's enabled state.
    window_->form->OpenRecord(QTA_SAMPLES "/example.QTA");
    window_->form->OpenRecord(QTA_TEST_DATA "/open_no_sweep_end.QTA");
    QCOMPARE(window_->dialogs->messages.size(), std::size_t{1});
    QVERIFY(!button->isEnabled());
  }

  void showsTheExamplesItemsAndWhatCouldNotBeMeasured() {
    window_->form->OpenRecord(QTA_SAMPLES "/example.QTA");
    QDialog* view = OpenView();
    QVERIFY(view->isModal());
    QCOMPARE(view->windowTitle(), QStringLiteral("时效效果评定"));
    QCOMPARE(Cell(view, 0, 0), QStringLiteral("a 时效曲线先升后平"));
    QCOMPARE(Cell(view, 5, 0), QStringLiteral("f 谐振峰分裂"));
    QCOMPARE(Cell(view, 2, 0), QStringLiteral("c 峰值升高"));
    // The peak fell from 4.10 G to 3.80 G, so item c is marked as not met.
    QCOMPARE(Cell(view, 2, 1), QStringLiteral("4.10 G → 3.80 G"));
    QCOMPARE(Cell(view, 2, 2), QStringLiteral("✗"));
    QCOMPARE(Cell(view, 3, 1), QStringLiteral("2200 → 2200 rpm"));
    // Item e could not be measured; its second column gives the reason.
    QCOMPARE(Cell(view, 4, 2), QStringLiteral("无法测定"));
    QVERIFY(Cell(view, 4, 1).contains(QStringLiteral("没有降到半功率水平")));
    QCOMPARE(Find<QLabel>(view, "Label_Conclusion")->text(),
             QStringLiteral("结论：未观察到 JB/T 5926-2005 5.1 所列的时效效果特征"));
    QVERIFY(
        Find<QLabel>(view, "Label_Caution")->text().contains(QStringLiteral("工程技术人员判断")));
    QVERIFY(Find<ChartWidget>(view, "Chart_Evaluation")->isVisible());
  }

  void rulesAreOneClickAway() {
    window_->form->OpenRecord(QTA_TEST_DATA "/evaluation_effect.QTA");
    QDialog* view = OpenView();
    QCOMPARE(
        Find<QLabel>(view, "Label_Conclusion")->text(),
        QStringLiteral("结论：达到振动时效工艺效果（JB/T 5926-2005 5.1：a、b、c、d、e 成立）"));
    QTest::mouseClick(Find(view, "Button_Rules"), Qt::LeftButton);
    QVERIFY(Find(view, "Dialog_Rules")->isVisible());
    const QString rules = Find<QTextBrowser>(view, "Text_Rules")->toPlainText();
    // The rules text must quote every one of these thresholds; QVERIFY2 names the first one
    // missing.
    for (const char* threshold :
         {"±15%", "√2", "一半", "90%", "2.5%T", "10%T", "20%T", "±5%", "×1.05", "至少3个点",
          "至少5个点", "任一项成立即判为达到", "加速度不大于0", "0.01 G", "0.1 rpm"}) {
      QVERIFY2(rules.contains(QString::fromUtf8(threshold)), threshold);
    }
  }

  void checkBoxSetsTheReportsSectionAndRemembersIt() {
    window_->form->OpenRecord(QTA_SAMPLES "/example.QTA");
    QDialog* view = OpenView();
    auto* report = Find<QCheckBox>(view, "CheckBox_Report");
    QVERIFY(!report->isChecked());
    QVERIFY(!window_->form->viewer().Report_Evaluation);
    report->click();
    QVERIFY(window_->form->viewer().Report_Evaluation);
    QTest::mouseClick(Find(view, "Button_Close"), Qt::LeftButton);
    // QTRY waits until the closed view is gone. The view opened next then comes with its box
    // checked, so the choice is kept outside the view, in the viewer's Report_Evaluation.
    QTRY_VERIFY(window_->form->findChild<QDialog*>(QStringLiteral("Form_Evaluation")) == nullptr);
    QVERIFY(Find<QCheckBox>(OpenView(), "CheckBox_Report")->isChecked());
  }
};

}  // namespace qta

// QTEST_MAIN calls initMain before it creates the application, which is the order PrepareFaceSet
// needs.
QTEST_MAIN(qta::EvaluationViewTest)
#include "gui_test_evaluation.moc"
