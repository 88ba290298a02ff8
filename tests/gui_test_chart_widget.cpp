// A chart widget on a screen of device-pixel ratio 2 (the offscreen platform scaled): its kept
// picture is drawn at the screen's ratio, so that it shows the chart as sharp as drawn straight
// at the screen's resolution instead of a ratio-1 picture blown up.
#include <QApplication>
#include <QPainter>
#include <QtTest>
#include <cmath>

#include "app/window/chart_widget.h"
#include "chart/render/chart_renderer.h"
#include "chart/render/chart_style.h"
#include "chart/render/face_set.h"

namespace qta {

class ChartWidgetTest : public QObject {
  Q_OBJECT

 private slots:
  void KeptPictureIsDrawnAtTheScreensPixelRatio();
};

void ChartWidgetTest::KeptPictureIsDrawnAtTheScreensPixelRatio() {
  Chart chart("Chart_Scan", Axis(2000, 8000, 1000, "####", "r/Minute（时效前扫频曲线）"),
              Axis(0, 25, 5, "##.##", "加速度 G"));
  Series curve("Series1", SeriesKind::Line, clBlack);
  for (int rpm = 2000; rpm <= 8000; rpm += 50) {
    curve.Add(rpm, 12 + 10 * std::sin(rpm / 300.0), {}, clWindowText);
  }
  chart.series = {&curve};
  MarkerPanel panel;
  QWidget window;
  ChartWidget* widget = new ChartWidget(chart, panel, "Chart_Scan", 1, &window);
  widget->resize(320, 200);
  window.resize(320, 200);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QCOMPARE(widget->devicePixelRatio(), 2.0);

  const QImage shown = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
  QImage sharp(QSize(320, 200) * 2, QImage::Format_RGB32);
  sharp.setDevicePixelRatio(2);
  sharp.fill(Qt::white);
  {
    QPainter painter(&sharp);
    // Two device pixels to the chart pixel: strokes through the chart pixels' middles.
    DrawChart(painter, chart, WindowTextOnWhite(widget->palette().color(QPalette::WindowText)),
              StrokePlace::PixelMiddle);
  }
  QCOMPARE(shown.size(), sharp.size());
  QVERIFY(shown == sharp);
}

}  // namespace qta

int main(int argc, char** argv) {
  qputenv("QT_SCALE_FACTOR", "2");
  qta::PrepareFaceSet();
  QApplication app(argc, argv);
  qta::ChartWidgetTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "gui_test_chart_widget.moc"
