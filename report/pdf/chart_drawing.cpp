/*
 * Records a chart, as the chart renderer draws it, into QPicture bytes, and plays those bytes back
 * scaled into a rectangle, so the page keeps the chart as drawing commands. The two functions
 * share nothing but that byte form.
 */
#include "report/pdf/chart_drawing.h"

#include <QPainter>
#include <QPicture>
#include <QRectF>

#include "chart/chart.h"
#include "chart/render/chart_renderer.h"

namespace qta {

std::string RecordChartDrawing(const Chart& chart) {
  QPicture picture;
  QPainter painter;
  // An empty result tells the caller that no picture could be recorded.
  if (!painter.begin(&picture)) return {};
  DrawChart(painter, chart, Qt::black, StrokePlace::PixelMiddle);
  if (!painter.end()) return {};
  return std::string(picture.data(), picture.size());
}

void PlayChartDrawing(QPainter& painter, const std::string& drawing, PixelSize size,
                      const QRectF& target) {
  QPicture picture;
  picture.setData(drawing.data(), static_cast<uint>(drawing.size()));
  if (picture.isNull()) return;
  painter.save();
  painter.translate(target.topLeft());
  // Maps the chart's pixels onto the target: an 800-pixel-wide chart in a 400-unit-wide target is
  // scaled by 0.5.
  painter.scale(target.width() / size.width, target.height() / size.height);
  // The clip is in chart pixels, after the scale, so anything drawn outside the chart's size stays
  // off the page.
  painter.setClipRect(QRectF(0, 0, size.width, size.height));
  // Playing scales a picture from its own resolution to the device's; the target's scale is all
  // it takes here.
  const QPaintDevice* device = painter.device();
  painter.scale(static_cast<double>(picture.logicalDpiX()) / device->logicalDpiX(),
                static_cast<double>(picture.logicalDpiY()) / device->logicalDpiY());
  painter.drawPicture(0, 0, picture);
  painter.restore();
}

}  // namespace qta
