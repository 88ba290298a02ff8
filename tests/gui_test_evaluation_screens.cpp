// The evaluation view on small screens: on the offscreen platform set up with a 1280 x 720 and a
// 1366 x 768 screen side by side, the view opened from a window on each lies inside that screen,
// its parts one below the other without covering each other, its buttons in view.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryFile>
#include <QtTest>
#include <optional>

#include "chart/render/face_set.h"
#include "support/window_driver.h"

namespace qta {
namespace {

// The screens, side by side, as the offscreen platform's configuration names them.
constexpr char kScreens[] = R"({"screens": [
  {"name": "HD", "x": 0, "y": 0, "width": 1280, "height": 720},
  {"name": "WXGA", "x": 1280, "y": 0, "width": 1366, "height": 768}]})";

QRect PlaceIn(const QWidget* widget, const QWidget* view) {
  return {widget->mapTo(view, QPoint(0, 0)), widget->size()};
}

}  // namespace

class EvaluationScreensTest : public QObject {
  Q_OBJECT

 private slots:
  void viewFitsTheScreen_data() {
    QTest::addColumn<QString>("screen_name");
    QTest::newRow("1280x720") << QStringLiteral("HD");
    QTest::newRow("1366x768") << QStringLiteral("WXGA");
  }
  void viewFitsTheScreen() {
    QFETCH(QString, screen_name);
    QScreen* screen = nullptr;
    for (QScreen* s : QGuiApplication::screens()) {
      if (s->name() == screen_name) screen = s;
    }
    QVERIFY(screen != nullptr);

    test::WindowDriver window;
    window.form->move(screen->availableGeometry().topLeft() + QPoint(40, 40));
    QVERIFY(window.Show());
    window.form->OpenRecord(QTA_SAMPLES "/example.QTA");  // fills the screen's work area
    QTRY_COMPARE(window.form->screen(), screen);
    window.Click("Button_Evaluation");
    auto* view = window.form->findChild<QDialog*>(QStringLiteral("Form_Evaluation"));
    QVERIFY(view != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(view));

    QVERIFY(screen->availableGeometry().contains(view->frameGeometry()));
    const QRect inside = view->rect();
    QWidget* chart = view->findChild<QWidget*>(QStringLiteral("Chart_Evaluation"));
    auto* table = view->findChild<QScrollArea*>(QStringLiteral("Area_Items"));
    // Top to bottom: the chart, the item table, the texts, the buttons; each in the view.
    const QWidget* parts[] = {chart, table,
                              view->findChild<QWidget*>(QStringLiteral("Label_Conclusion")),
                              view->findChild<QWidget*>(QStringLiteral("Label_Caution")),
                              view->findChild<QPushButton*>(QStringLiteral("Button_Close"))};
    for (std::size_t i = 0; i < std::size(parts); ++i) {
      QVERIFY(parts[i] != nullptr && parts[i]->isVisible());
      QVERIFY(inside.contains(PlaceIn(parts[i], view)));
      if (i > 0) QVERIFY(PlaceIn(parts[i - 1], view).bottom() < PlaceIn(parts[i], view).top());
    }
    for (const char* name : {"Button_Rules", "CheckBox_Report"}) {
      QWidget* button = view->findChild<QWidget*>(QString::fromLatin1(name));
      QVERIFY2(button->isVisible() && inside.contains(PlaceIn(button, view)), name);
    }
    // The view takes the screen's height; the chart gives up what the items need, which show
    // whole, without scrolling.
    QCOMPARE(view->frameGeometry().height(), screen->availableGeometry().height());
    QVERIFY(chart->height() >= chart->minimumHeight());
    QCOMPARE(table->verticalScrollBar()->maximum(), 0);
    view->close();
  }

  // Made shorter than its items need, the view keeps its buttons and the chart's least height,
  // and the item table scrolls.
  void itemTableScrollsInAShortView() {
    test::WindowDriver window;
    QVERIFY(window.Show());
    window.form->OpenRecord(QTA_SAMPLES "/example.QTA");
    window.Click("Button_Evaluation");
    auto* view = window.form->findChild<QDialog*>(QStringLiteral("Form_Evaluation"));
    QVERIFY(QTest::qWaitForWindowExposed(view));
    view->resize(view->minimumSize());
    QWidget* chart = view->findChild<QWidget*>(QStringLiteral("Chart_Evaluation"));
    auto* table = view->findChild<QScrollArea*>(QStringLiteral("Area_Items"));
    QTRY_COMPARE(chart->height(), chart->minimumHeight());
    QVERIFY(table->verticalScrollBar()->maximum() > 0);
    QWidget* close = view->findChild<QWidget*>(QStringLiteral("Button_Close"));
    QVERIFY(view->rect().contains(PlaceIn(close, view)));
    QVERIFY(view->minimumHeight() < 720 - 60);  // a 720 screen holds it with a caption
    view->close();
  }
};

}  // namespace qta

int main(int argc, char** argv) {
  // Named relative to the working folder: the platform's options are split at colons, which a
  // Windows path holds after its drive letter.
  QTemporaryFile screens(QStringLiteral("qta-screens-XXXXXX.json"));
  if (!screens.open() || screens.write(qta::kScreens) < 0 || !screens.flush()) return 1;
  qputenv("QT_QPA_PLATFORM",
          "offscreen:configfile=" + QFile::encodeName(QDir().relativeFilePath(screens.fileName())));
  qta::PrepareFaceSet();
  QApplication app(argc, argv);
  qta::EvaluationScreensTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "gui_test_evaluation_screens.moc"
