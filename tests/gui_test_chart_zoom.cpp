// Looking into a chart on the offscreen platform: the wheel, the zoom rectangle, the pan, home,
// the context menu's entries and their keys, the mark of a zoomed chart; on the main window the
// readout of a zoomed chart, and home after paging and Clear.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QtTest>
#include <cmath>
#include <memory>
#include <optional>

#include "app/window/chart_navigator.h"
#include "app/window/chart_widget.h"
#include "chart/chart_geometry.h"
#include "chart/chart_view.h"
#include "chart/render/face_set.h"
#include "display/readout.h"
#include "numbers/numbers.h"
#include "tests/support/hit_test_rule.h"
#include "tests/support/window_driver.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

const QString kReadouts = QStringLiteral(QTA_TEST_DATA "/window_readouts.QTA");

// What the context menu showed when it opened, closed again at once.
struct MenuSeen {
  bool opened = false;
  QStringList entries;
};

// Closes the next popup menu soon after it opens and tells what it held. Armed before a click
// that may open one, so that a menu never waits for an operator.
std::shared_ptr<MenuSeen> CloseNextMenu() {
  auto seen = std::make_shared<MenuSeen>();
  QTimer::singleShot(50, [seen] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      seen->opened = true;
      for (const QAction* action : menu->actions()) seen->entries << action->text();
      menu->close();
    }
  });
  return seen;
}

}  // namespace

class ChartZoomTest : public QObject {
  Q_OBJECT

 public:
  // The programs' face set, made before the application.
  static void initMain() { PrepareFaceSet(); }

 private slots:
  void init();
  void cleanup();

  void wheelZoomsAboutThePointer();
  void rectangleZoomsIntoWhatItCovers();
  void rightDragOrSpaceDragPans();
  void rightClickAloneOpensTheMenu();
  void doubleClickGoesHome();
  void menuEntriesAndTheirKeys();
  void keysZoomAboutThePointerOrTheCurves();
  void zoomOutAfterAFitWidensTheFit();
  void zoomedChartShowsItsMark();
  void readoutOfAZoomedChartIsThePointUnderThePointer();
  void pagingAndClearShowTheChartsAtHome();

 private:
  void Wheel(int units, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWheelEvent event(at, widget_->mapToGlobal(at), QPoint(), QPoint(0, units), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget_, &event);
  }
  void Mouse(QEvent::Type type, Qt::MouseButton button, QPoint at,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, at, widget_->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : button, held, modifiers);
    QApplication::sendEvent(widget_, &event);
  }
  void Drag(Qt::MouseButton button, QPoint from, QPoint to,
            Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    Mouse(QEvent::MouseButtonPress, button, from, modifiers);
    const QPoint step = (to - from) / 4;
    for (int i = 1; i < 4; ++i) Mouse(QEvent::MouseMove, button, from + step * i, modifiers);
    Mouse(QEvent::MouseMove, button, to, modifiers);
    Mouse(QEvent::MouseButtonRelease, button, to, modifiers);
  }
  QAction* Entry(const char* name) {
    auto* action = widget_->findChild<QAction*>(QStringLiteral("Chart_Scan_") + name);
    if (action == nullptr) qFatal("no entry %s", name);
    return action;
  }
  const ChartLayout& Layout() const { return LayOut(*chart_); }

  // A sweep chart with a resonance curve of 601 points, in a window of its own.
  std::unique_ptr<Chart> chart_;
  std::unique_ptr<Series> curve_;
  MarkerPanel panel_;
  std::unique_ptr<QWidget> window_;
  ChartWidget* widget_ = nullptr;
  int views_changed_ = 0;
};

void ChartZoomTest::init() {
  chart_ = std::make_unique<Chart>("Chart_Scan", Axis(2000, 8000, 1000, "####", "r/Minute"),
                                   Axis(0, 25, 5, "##.##", "加速度 G"));
  curve_ = std::make_unique<Series>("Series1", SeriesKind::Line, clBlack);
  for (int i = 0; i <= 600; ++i) {
    const double x = 2000 + 10 * i;
    curve_->Add(x, 1 + 8 / (1 + std::pow((x - 4500) / 200, 2)), {}, clWindowText);
  }
  chart_->series = {curve_.get()};
  window_ = std::make_unique<QWidget>();
  widget_ = new ChartWidget(*chart_, panel_, "Chart_Scan", 1, window_.get());
  widget_->resize(640, 400);
  window_->resize(640, 400);
  views_changed_ = 0;
  connect(widget_, &ChartWidget::viewChanged, this, [this] { ++views_changed_; });
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  widget_->ModelChanged();
}

void ChartZoomTest::cleanup() {
  window_.reset();
  chart_.reset();
  curve_.reset();
}

void ChartZoomTest::wheelZoomsAboutThePointer() {
  const QPoint at(250, 180);
  const double x = Layout().x_map.ValueAt(at.x()), y = Layout().y_map.ValueAt(at.y());
  Wheel(120, at);
  QCOMPARE(views_changed_, 1);
  QVERIFY(std::fabs(chart_->bottom.View().Width() - 6000 * ChartNavigator::kWheelZoom) < 1e-9);
  QVERIFY(std::fabs(Layout().x_map.ValueAt(at.x()) - x) < 1e-9);
  QVERIFY(std::fabs(Layout().y_map.ValueAt(at.y()) - y) < 1e-9);
  Wheel(-120, at);
  QVERIFY(!IsZoomed(*chart_));

  Wheel(120, at, Qt::ShiftModifier);
  QVERIFY(!chart_->bottom.AtHome() && chart_->left.AtHome());
  Wheel(-120, at, Qt::ShiftModifier);
  Wheel(120, at, Qt::ControlModifier);
  QVERIFY(chart_->bottom.AtHome() && !chart_->left.AtHome());
  Wheel(-120, at, Qt::ControlModifier);
  QVERIFY(!IsZoomed(*chart_));

  // A touchpad's burst of thousands of units counts as three notches.
  Wheel(120 * 1000, at);
  const double three_notches = std::pow(ChartNavigator::kWheelZoom, 3);
  QVERIFY(std::fabs(chart_->bottom.View().Width() - 6000 * three_notches) < 1e-6);
}

void ChartZoomTest::rectangleZoomsIntoWhatItCovers() {
  const ChartLayout before = Layout();
  Drag(Qt::LeftButton, {200, 100}, {400, 250}, Qt::ShiftModifier);
  QCOMPARE(chart_->bottom.View(),
           (ValueRange{before.x_map.ValueAt(200), before.x_map.ValueAt(400)}));
  QCOMPARE(chart_->left.View(), (ValueRange{before.y_map.ValueAt(250), before.y_map.ValueAt(100)}));

  HomeView(*chart_);
  Drag(Qt::MiddleButton, {400, 250}, {200, 100});
  QCOMPARE(chart_->bottom.View(),
           (ValueRange{before.x_map.ValueAt(200), before.x_map.ValueAt(400)}));

  HomeView(*chart_);
  Drag(Qt::LeftButton, {200, 100}, {203, 250}, Qt::ShiftModifier);  // three pixels wide
  QVERIFY(!IsZoomed(*chart_));
  Drag(Qt::LeftButton, {200, 100}, {400, 250});  // no Shift: no rectangle
  QVERIFY(!IsZoomed(*chart_));
}

void ChartZoomTest::rightDragOrSpaceDragPans() {
  ZoomAboutCurves(*chart_, 0.25);
  const ValueRange zoomed = chart_->bottom.View();
  const double scale = Layout().x_map.Scale();
  const std::shared_ptr<MenuSeen> menu = CloseNextMenu();
  Drag(Qt::RightButton, {300, 200}, {340, 200});
  QVERIFY(std::fabs(chart_->bottom.View().minimum - (zoomed.minimum - 40 / scale)) < 1e-9);
  QTest::qWait(100);
  QVERIFY(!menu->opened);

  QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
  QApplication::sendEvent(widget_, &space);
  Drag(Qt::LeftButton, {340, 200}, {300, 200});
  QKeyEvent released(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
  QApplication::sendEvent(widget_, &released);
  QVERIFY(std::fabs(chart_->bottom.View().minimum - zoomed.minimum) < 1e-9);

  Drag(Qt::LeftButton, {300, 200}, {340, 200});  // the Space key let go: no pan
  QVERIFY(std::fabs(chart_->bottom.View().minimum - zoomed.minimum) < 1e-9);
}

void ChartZoomTest::rightClickAloneOpensTheMenu() {
  const std::shared_ptr<MenuSeen> menu = CloseNextMenu();
  Mouse(QEvent::MouseButtonPress, Qt::RightButton, {300, 200});
  QVERIFY(!menu->opened);  // not on the press: a drag may follow
  Mouse(QEvent::MouseButtonRelease, Qt::RightButton, {301, 201});
  QVERIFY(menu->opened);
  QCOMPARE(menu->entries.mid(0, 4),
           (QStringList{QStringLiteral("放大"), QStringLiteral("缩小"), QStringLiteral("适合纵轴"),
                        QStringLiteral("复原")}));
}

void ChartZoomTest::doubleClickGoesHome() {
  ZoomAboutCurves(*chart_, 0.25);
  widget_->ModelChanged();
  QTest::mouseDClick(widget_, Qt::LeftButton, Qt::NoModifier, {300, 200});
  QVERIFY(!IsZoomed(*chart_));
  QCOMPARE(views_changed_, 1);
}

void ChartZoomTest::menuEntriesAndTheirKeys() {
  QCOMPARE(Entry("ZoomIn")->text(), QStringLiteral("放大"));
  QCOMPARE(Entry("ZoomIn")->shortcut(), QKeySequence(Qt::Key_Plus));
  QCOMPARE(Entry("ZoomOut")->shortcut(), QKeySequence(Qt::Key_Minus));
  QCOMPARE(Entry("FitVertical")->shortcut(), QKeySequence(Qt::Key_F));
  QCOMPARE(Entry("Home")->shortcut(), QKeySequence(Qt::Key_Home));

  Entry("ZoomIn")->trigger();
  QCOMPARE(chart_->bottom.View(), (ValueRange{3500, 6500}));
  Entry("ZoomOut")->trigger();
  QVERIFY(!IsZoomed(*chart_));
  Entry("FitVertical")->trigger();
  QCOMPARE(chart_->left.View(), (ValueRange{0, 10}));  // 1 to 9 G
  Entry("Home")->trigger();
  QVERIFY(!IsZoomed(*chart_));
  QCOMPARE(views_changed_, 4);

  // The keys, on the chart with the focus.
  window_->activateWindow();
  widget_->setFocus();
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  QTest::keyClick(widget_, Qt::Key_Plus);
  QCOMPARE(chart_->bottom.View(), (ValueRange{3500, 6500}));
  QTest::keyClick(widget_, Qt::Key_Minus);
  QVERIFY(!IsZoomed(*chart_));
  QTest::keyClick(widget_, Qt::Key_F);
  QCOMPARE(chart_->left.View(), (ValueRange{0, 10}));
  QTest::keyClick(widget_, Qt::Key_Home);
  QVERIFY(!IsZoomed(*chart_));
}

// + and - zoom about the pointer while it is over the plot, and about the place the menu was
// opened at for the menu's entries; with the pointer elsewhere, about the curve on view, which
// stays in view.
void ChartZoomTest::keysZoomAboutThePointerOrTheCurves() {
  window_->activateWindow();
  widget_->setFocus();
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  const QPoint at(250, 180);
  Mouse(QEvent::MouseMove, Qt::NoButton, at);
  const double x = Layout().x_map.ValueAt(at.x()), y = Layout().y_map.ValueAt(at.y());
  QTest::keyClick(widget_, Qt::Key_Plus);
  QVERIFY(std::fabs(chart_->bottom.View().Width() - 3000) < 1e-9);
  QVERIFY(std::fabs(Layout().x_map.ValueAt(at.x()) - x) < 1e-9);
  QVERIFY(std::fabs(Layout().y_map.ValueAt(at.y()) - y) < 1e-9);
  QTest::keyClick(widget_, Qt::Key_Minus);
  QVERIFY(!IsZoomed(*chart_));

  // The pointer gone: the curve, about 1 to 9 G, comes to the view's middle, as far as the axis
  // lets it: all of it in view, where the plot's middle (12.5 G) would have cut it; and it stays
  // in view however far the keys zoom in.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(widget_, &leave);
  QTest::keyClick(widget_, Qt::Key_Plus);
  QCOMPARE(chart_->left.View(), (ValueRange{0, 12.5}));
  QCOMPARE(chart_->bottom.View(), (ValueRange{3500, 6500}));
  for (int i = 0; i < 8; ++i) {
    QTest::keyClick(widget_, Qt::Key_Plus);
    const ValueRange x = chart_->bottom.View(), y = chart_->left.View();
    bool shown = false;
    for (int k = 0; k < curve_->Count() && !shown; ++k) {
      shown = curve_->X(k) >= x.minimum && curve_->X(k) <= x.maximum && curve_->Y(k) >= y.minimum &&
              curve_->Y(k) <= y.maximum;
    }
    QVERIFY2(shown, qPrintable(QStringLiteral("after %1 zooms").arg(i + 2)));
  }
  HomeView(*chart_);

  // The menu opened by a right click at a place: its 放大 zooms about that place, wherever the
  // pointer went meanwhile.
  const QPoint menu_at(420, 120);
  bool opened = false;
  QTimer::singleShot(50, [this, &opened] {
    if (QWidget* menu = QApplication::activePopupWidget()) {
      opened = true;
      QEvent left(QEvent::Leave);  // the pointer goes onto the menu
      QApplication::sendEvent(widget_, &left);
      menu->close();
    }
  });
  Mouse(QEvent::MouseButtonPress, Qt::RightButton, menu_at);
  Mouse(QEvent::MouseButtonRelease, Qt::RightButton, menu_at);
  QVERIFY(opened);
  const double menu_x = Layout().x_map.ValueAt(menu_at.x());
  Entry("ZoomIn")->trigger();
  QVERIFY(std::fabs(Layout().x_map.ValueAt(menu_at.x()) - menu_x) < 1e-9);
}

// After 适合纵轴 the view shows the curve closely; 缩小 then widens it about the curve, and does
// not go back to the band that the view showed before the fit.
void ChartZoomTest::zoomOutAfterAFitWidensTheFit() {
  chart_->left.ZoomTo({20, 25});  // above the whole curve
  chart_->bottom.ZoomTo({4300, 4700});
  Entry("FitVertical")->trigger();
  const ValueRange fitted = chart_->left.View();
  QVERIFY(fitted.maximum < 20);
  Entry("ZoomOut")->trigger();
  const ValueRange widened = chart_->left.View();
  QVERIFY(std::fabs(widened.Width() - 2 * fitted.Width()) < 1e-9);
  QVERIFY(widened.minimum <= fitted.minimum && widened.maximum >= fitted.maximum);
}

void ChartZoomTest::zoomedChartShowsItsMark() {
  auto* mark = widget_->findChild<QLabel*>(QStringLiteral("Chart_Scan_ZoomMark"));
  QVERIFY(mark != nullptr);
  QVERIFY(!mark->isVisible());
  Wheel(120, {300, 200});
  QVERIFY(mark->isVisible());
  QCOMPARE(mark->text(), QStringLiteral("已缩放 — 双击复原"));
  // Above the plot, ending at its right edge.
  QCOMPARE(mark->geometry().right(), Layout().plot.right);
  QVERIFY(mark->geometry().bottom() < Layout().plot.top - kFrameWidth);
  HomeView(*chart_);
  widget_->ModelChanged();  // as a load, a reset or paging does
  QVERIFY(!mark->isVisible());
}

void ChartZoomTest::readoutOfAZoomedChartIsThePointUnderThePointer() {
  window_.reset();  // the main window instead
  test::WindowDriver main;
  QVERIFY(main.Show());
  main.form->OpenRecord(kReadouts.toStdString());
  const Viewer& v = main.form->viewer();
  QTRY_COMPARE_WITH_TIMEOUT(v.Move_Ready, std::uint8_t{1}, 5000);
  auto* chart = main.Find<ChartWidget>("Chart_Scan");

  // Zoomed about a point of the curve with the wheel: the readout follows the pointer at once.
  const QPoint on_point(XPixel(v.Chart_Scan, v.Series1.X(8)), YPixel(v.Chart_Scan, v.Series1.Y(8)));
  QWheelEvent wheel(on_point, chart->mapToGlobal(on_point), QPoint(), QPoint(0, 360), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(chart, &wheel);
  QVERIFY(IsZoomed(v.Chart_Scan));
  const int under_pointer = test::LinearHitTest(LayOut(v.Chart_Scan), v.Chart_Scan, v.Series1,
                                                on_point.x(), on_point.y());
  QVERIFY(under_pointer != -1);
  QVERIFY(main.Find("Panel_Mark1")->isVisible());
  QCOMPARE(main.LabelText("Label_Marks1_X"),
           QString::fromStdString(RealText(v.Series1.X(under_pointer))));

  // Along the zoomed curve, every place answers as the rule on the view's pixel map does.
  const ChartLayout layout = LayOut(v.Chart_Scan);
  QWidget* panel = main.Find("Panel_Mark1");
  int hits = 0;
  for (int x = layout.plot.left; x <= layout.plot.right; x += 4) {
    for (int y = layout.plot.top; y <= layout.plot.bottom; y += 1) {
      const int expected = test::LinearHitTest(layout, v.Chart_Scan, v.Series1, x, y);
      QMouseEvent move(QEvent::MouseMove, QPoint(x, y), chart->mapToGlobal(QPoint(x, y)),
                       Qt::NoButton, Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(chart, &move);
      QCOMPARE(panel->isVisible(), expected != -1);
      if (expected == -1) continue;
      ++hits;
      QCOMPARE(main.LabelText("Label_Marks1_X"),
               QString::fromStdString(RealText(v.Series1.X(expected))));
      QCOMPARE(main.LabelText("Label_Marks1_Y"),
               QString::fromStdString(RealText(v.Series1.Y(expected))));
      // Placed for the point, inside the plot.
      MarkerPanel place = v.Panel_Mark1;
      PlaceReadoutPanel(place, layout.x_map(v.Series1.X(expected)),
                        layout.y_map(v.Series1.Y(expected)), layout.plot);
      QCOMPARE(panel->geometry(), QRect(place.left, place.top, place.width, place.height));
      QVERIFY(panel->geometry().left() >= layout.plot.left &&
              panel->geometry().right() <= layout.plot.right &&
              panel->geometry().top() >= layout.plot.top &&
              panel->geometry().bottom() <= layout.plot.bottom);
    }
  }
  QVERIFY(hits > 20);
}

void ChartZoomTest::pagingAndClearShowTheChartsAtHome() {
  window_.reset();
  test::WindowDriver main;
  QVERIFY(main.Show());
  main.form->OpenRecord(kReadouts.toStdString());
  const Viewer& v = main.form->viewer();
  auto* mark = main.Find<QLabel>("Chart_Work_0_ZoomMark");
  main.Find<QAction>("Chart_Work_0_ZoomIn")->trigger();
  QVERIFY(IsZoomed(v.Chart_Work_0));
  QVERIFY(mark->isVisible());
  main.Click("SpeedButton_Reft");
  QVERIFY(!IsZoomed(v.Chart_Work_0));
  QVERIFY(!mark->isVisible());

  main.Find<QAction>("Chart_Scan_ZoomIn")->trigger();
  main.Find<QAction>("Chart_Check_FitVertical")->trigger();
  QVERIFY(IsZoomed(v.Chart_Scan) && IsZoomed(v.Chart_Check));
  main.Click("Button3");
  QVERIFY(!IsZoomed(v.Chart_Scan) && !IsZoomed(v.Chart_Check));
}

}  // namespace qta

QTEST_MAIN(qta::ChartZoomTest)
#include "gui_test_chart_zoom.moc"
