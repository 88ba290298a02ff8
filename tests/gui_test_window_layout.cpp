// The window laid out anew: resizing, the notes panel and the splitters move the panes, and what
// stands over the charts (readouts, paging labels) follows; the window keeps a least size at which
// every control is in view.
#include <QPushButton>
#include <QtTest>
#include <functional>

#include "chart/chart_geometry.h"
#include "chart/render/face_set.h"
#include "support/window_driver.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

const std::string kExample = QTA_SAMPLES "/example.QTA";
// 19 sweep points, three stages, 16 re-scan points and one faulty line.
const std::string kReadouts = QTA_TEST_DATA "/window_readouts.QTA";

void MoveMouse(QWidget* widget, QPoint at) {
  QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(widget, &move);
}

// Drags a splitter bar by `distance` pixels across itself.
void DragSplitter(QWidget* splitter, bool across_x, int distance) {
  const QPointF from(1, 1);
  const QPointF to = across_x ? from + QPointF(distance, 0) : from + QPointF(0, distance);
  QTest::mousePress(splitter, Qt::LeftButton, Qt::NoModifier, from.toPoint());
  QMouseEvent drag(QEvent::MouseMove, to, splitter->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(splitter, &drag);
  QTest::mouseRelease(splitter, Qt::LeftButton, Qt::NoModifier, to.toPoint());
}

// Whether a label's text lies inside its chart, where the operator can see and click it.
bool TextOnChart(const QLabel* label, const QWidget* chart) {
  const QRect text(label->pos(), QSize(label->fontMetrics().horizontalAdvance(label->text()),
                                       label->fontMetrics().height()));
  return label->isVisible() && chart->rect().contains(text);
}

}  // namespace

class WindowLayoutTest : public QObject {
  Q_OBJECT

 public:
  // The programs' face set, made before the application.
  static void initMain() { PrepareFaceSet(); }

 private:
  std::unique_ptr<test::WindowDriver> window_;

  void ExpectPagingLabelsOnTheChart() {
    const QWidget* chart = window_->Find("Chart_Work_0");
    for (const char* name : {"SpeedButton_Left", "Label_n", "SpeedButton_Reft"}) {
      QVERIFY2(TextOnChart(window_->Find<QLabel>(name), chart), name);
    }
  }

 private slots:
  void init() {
    window_ = std::make_unique<test::WindowDriver>();
    QVERIFY(window_->Show());
  }
  void cleanup() { window_.reset(); }

  // The readout's panel stands by its point; once the charts are laid out anew, the point is
  // elsewhere, so the panel and its marker go until the mouse moves again.
  void readoutGoesWhenTheChartsAreLaidOutAgain() {
    window_->Open(kReadouts);
    const Viewer& v = window_->form->viewer();
    QTRY_COMPARE_WITH_TIMEOUT(v.Move_Ready, std::uint8_t{1}, 5000);
    QWidget* chart = window_->Find("Chart_Scan");
    QWidget* panel = window_->Find("Panel_Mark1");

    const std::pair<const char*, std::function<void()>> layouts[] = {
        {"resize", [&] { window_->form->resize(900, 600); }},
        {"notes panel", [&] { window_->Click("Image_Notes"); }},
        {"splitter", [&] { DragSplitter(window_->Find("Splitter1"), true, -60); }},
        {"maximise", [&] { window_->form->showMaximized(); }},
    };
    for (const auto& [what, lay_out] : layouts) {
      MoveMouse(chart, {XPixel(v.Chart_Scan, 2700), YPixel(v.Chart_Scan, 9)});
      QVERIFY2(panel->isVisible(), what);
      lay_out();
      QTRY_VERIFY2(!panel->isVisible(), what);
      QCOMPARE(v.Series1_M.Count(), 0);
    }
  }

  // Dragging a splitter resizes Chart_Work_0; the paging labels follow its foot and middle at
  // once, as they do for the notes panel, and the panes keep the sizes the drag left.
  void pagingLabelsFollowASplitterDrag() {
    window_->Open(kExample);
    const int top_height = window_->Find("Panel_RTop")->height();
    DragSplitter(window_->Find("Splitter3"), false, -120);
    QCOMPARE(window_->Find("Panel_RTop")->height(), top_height - 120);
    ExpectPagingLabelsOnTheChart();
    QCOMPARE(window_->Find("SpeedButton_Left")->y(), top_height - 120 - 27);

    const int right_width = window_->Find("Panel_R")->width();
    DragSplitter(window_->Find("Splitter1"), true, 40);
    QCOMPARE(window_->Find("Panel_R")->width(), right_width - 40);
    ExpectPagingLabelsOnTheChart();
  }

  // Asked to shrink below its least size, the window stops there, with the whole toolbar, the
  // notes panel's controls and the paging labels all in view.
  void leastSizeKeepsEveryControlInView() {
    window_->Open(kReadouts);
    window_->form->resize(500, 250);
    QCOMPARE(window_->form->size(), QSize(kMinClientWidth, kMinClientHeight));
    const QRect window_rect = window_->form->rect();
    for (const char* name : {"Button1", "Button2", "Button3", "Button4", "Button5", "Image_Notes",
                             "Button_Evaluation"}) {
      QWidget* control = window_->Find(name);
      const QRect place(control->mapTo(window_->form.get(), QPoint(0, 0)), control->size());
      QVERIFY2(control->isVisible() && window_rect.contains(place), name);
    }
    ExpectPagingLabelsOnTheChart();
    // The stage labels stand on the plot above its highest grid line, off the grid.
    const ChartLayout& chart = LayOut(window_->form->viewer().Chart_Work_0);
    int grid_top = chart.plot.bottom;
    for (const AxisLabel& label : chart.left_labels) {
      if (label.pixel > chart.plot.top) grid_top = std::min(grid_top, label.pixel);
    }
    for (const char* name : {"Label_Sv", "Label_Time"}) {
      const auto* label = window_->Find<QLabel>(name);
      const QRect text(label->pos(), QSize(label->fontMetrics().horizontalAdvance(label->text()),
                                           label->height()));
      QVERIFY2(label->isVisible() && text.top() >= chart.plot.top && text.bottom() < grid_top &&
                   text.right() < chart.plot.right,
               name);
    }
    window_->Click("Image_Notes");
    QWidget* close = window_->Find("Button6");
    QVERIFY(close->isVisible());
    QVERIFY(window_rect.contains(
        QRect(close->mapTo(window_->form.get(), QPoint(0, 0)), close->size())));
  }
};

}  // namespace qta

QTEST_MAIN(qta::WindowLayoutTest)
#include "gui_test_window_layout.moc"
