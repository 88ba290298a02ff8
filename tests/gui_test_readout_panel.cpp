// The readout as the operator reads it in the window: both lines whole, one below the other, the
// panel sized to them and kept inside the plot, on the sample record and on a sweep of a million
// pairs, also at the deepest zoom, where each axis keeps two labels.
#include <QLabel>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QtTest>
#include <cmath>
#include <string>

#include "app/window/chart_widget.h"
#include "chart/chart_geometry.h"
#include "chart/chart_view.h"
#include "numbers/numbers.h"
#include "tests/support/record_file.h"
#include "tests/support/window_driver.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

const std::string kSample = QTA_SAMPLES "/reducer_housing.QTA";

// A record whose sweep holds `pairs` pairs with speeds of three decimals (2000.006, 2000.012, ...)
// and accelerations rising in a saw tooth, and a short stage and re-scan.
std::string DenseSweepRecord(int pairs) {
  std::string text = "2000\r\n8000\r\n1\r\nS1_S\r\n";
  text.reserve(static_cast<std::size_t>(pairs) * 20 + 200);
  for (int i = 0; i < pairs; ++i) {
    const long long thousandths = 2'000'000LL + 6LL * i;
    text += std::to_string(thousandths / 1000) + "." +
            std::to_string(1000 + thousandths % 1000).substr(1) + "\r\n";
    text += std::to_string(100 + (i % 997) * 37 / 100) + "\r\n";
  }
  text += "S1_E\r\nN0_S\r\n20\r\n3000\r\n0\r\n150\r\nN0_E\r\n";
  text += "S3_S\r\n2000\r\n110\r\n2100\r\n130\r\nS3_E\r\n";
  text += "C_S\r\npart\r\n2000\r\n8000\r\n0\r\n2200\r\n410\r\n2210\r\n380\r\nt\r\nC_E\r\n";
  return text;
}

void MoveMouse(QWidget* widget, QPoint at) {
  QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(widget, &move);
}

QRect PlotOf(const Chart& chart) {
  const PixelRect& plot = LayOut(chart).plot;
  return QRect(QPoint(plot.left, plot.top), QPoint(plot.right, plot.bottom));
}

}  // namespace

class ReadoutPanelTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<test::WindowDriver> window_;

  // Loads the record and waits for the readouts to be armed.
  void Load(const std::string& path) {
    window_->form->OpenRecord(path);
    QTRY_VERIFY_WITH_TIMEOUT(!window_->form->ReadingRecord(), 60000);
    QTRY_COMPARE_WITH_TIMEOUT(window_->form->viewer().Move_Ready, std::uint8_t{1}, 5000);
  }

  // The readout of Chart_Scan as shown: both texts whole (as wide as they draw), the y text
  // below the x text, both inside the panel, the panel inside the plot.
  void ExpectReadableReadout() {
    QWidget* panel = window_->Find("Panel_Mark1");
    QVERIFY(panel->isVisible());
    auto* x = window_->Find<QLabel>("Label_Marks1_X");
    auto* y = window_->Find<QLabel>("Label_Marks1_Y");
    for (QLabel* text : {x, y}) {
      QVERIFY2(text->width() >= text->fontMetrics().horizontalAdvance(text->text()),
               qPrintable(text->text()));
      QVERIFY2(text->height() >= text->fontMetrics().height(), qPrintable(text->text()));
      QVERIFY(panel->rect().contains(text->geometry()));
    }
    QVERIFY2(y->geometry().top() > x->geometry().bottom(), "the y text covers the x text");
    const QRect plot = PlotOf(window_->form->viewer().Chart_Scan);
    QVERIFY2(plot.contains(panel->geometry()), qPrintable(QStringLiteral("panel %1,%2 %3x%4")
                                                              .arg(panel->x())
                                                              .arg(panel->y())
                                                              .arg(panel->width())
                                                              .arg(panel->height())));
  }

 private slots:
  void init() {
    window_ = std::make_unique<test::WindowDriver>();
    window_->form->resize(1280, 720);
    QVERIFY(window_->Show());
  }
  void cleanup() { window_.reset(); }

  // On each sweep point of the sample, and next to the plot's top edge, where the panel goes
  // below the point.
  void sampleReadoutIsWholeAndInsideThePlot() {
    Load(kSample);
    const Viewer& v = window_->form->viewer();
    auto* chart = window_->Find<ChartWidget>("Chart_Scan");
    int shown = 0;
    for (int i = 0; i < v.Series1.Count(); i += 7) {
      const QPoint at(XPixel(v.Chart_Scan, v.Series1.X(i)), YPixel(v.Chart_Scan, v.Series1.Y(i)));
      MoveMouse(chart, at);
      if (!window_->Find("Panel_Mark1")->isVisible()) continue;
      ++shown;
      ExpectReadableReadout();
      if (QTest::currentTestFailed()) return;
    }
    QVERIFY(shown > 40);
    // Fitted to the curve, whose peak then stands near the plot's top edge.
    window_->Find<QAction>("Chart_Scan_FitVertical")->trigger();
    int peak = 0;
    for (int i = 1; i < v.Series1.Count(); ++i) {
      if (v.Series1.Y(i) > v.Series1.Y(peak)) peak = i;
    }
    const QPoint top(XPixel(v.Chart_Scan, v.Series1.X(peak)),
                     YPixel(v.Chart_Scan, v.Series1.Y(peak)));
    MoveMouse(chart, top);
    ExpectReadableReadout();
    QVERIFY(window_->Find("Panel_Mark1")->y() > top.y());
  }

  // Speeds of three decimals on a sweep of a million pairs: the decimals are not cut; at the
  // deepest zoom a readout shows wherever the pointer is over a point, inside the plot, and each
  // axis keeps two labels or more.
  void millionPairSweepAtTheDeepestZoom() {
    const test::RecordFile record = test::RecordFile::Holding(DenseSweepRecord(1'000'000));
    Load(record.Path());
    const Viewer& v = window_->form->viewer();
    QCOMPARE(v.Series1.Count(), 1'000'000);
    auto* chart = window_->Find<ChartWidget>("Chart_Scan");

    const int index = 626'000;  // 5756.000 r/min
    // Each notch aimed at the point anew: a pixel at home spans many r/min.
    for (int i = 0; i < 40; ++i) {
      const QPoint on_point(XPixel(v.Chart_Scan, v.Series1.X(index) + 0.003),
                            YPixel(v.Chart_Scan, v.Series1.Y(index)));
      QWheelEvent wheel(on_point, chart->mapToGlobal(on_point), QPoint(), QPoint(0, 360),
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(chart, &wheel);
    }
    QVERIFY(std::fabs(v.Chart_Scan.bottom.View().Width() - v.Chart_Scan.bottom.LeastViewWidth()) <
            1e-9);
    QVERIFY(std::fabs(v.Chart_Scan.left.View().Width() - v.Chart_Scan.left.LeastViewWidth()) <
            1e-9);
    const ChartLayout layout = LayOut(v.Chart_Scan);
    QVERIFY(layout.bottom_labels.size() >= 2);
    QVERIFY(layout.left_labels.size() >= 2);

    int hits = 0;
    for (int x = layout.plot.left; x <= layout.plot.right; x += 3) {
      for (int y = layout.plot.top; y <= layout.plot.bottom; ++y) {
        MoveMouse(chart, {x, y});
        const int under = HitTest(v.Chart_Scan, layout, v.Series1, x, y);
        QCOMPARE(window_->Find("Panel_Mark1")->isVisible(), under != -1);
        if (under == -1) continue;
        ++hits;
        QCOMPARE(window_->LabelText("Label_Marks1_X"),
                 QString::fromStdString(RealText(v.Series1.X(under))));
        ExpectReadableReadout();
        if (QTest::currentTestFailed()) return;
      }
    }
    QVERIFY(hits > 100);
  }
};

}  // namespace qta

QTEST_MAIN(qta::ReadoutPanelTest)
#include "gui_test_readout_panel.moc"
