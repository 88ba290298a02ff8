/*
 * Renders a chart into an RGB32 image and encodes it as PNG bytes in a string.
 */
#include "display/render/chart_renderer.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "display/chart.h"

namespace qta {

// Provisional: the chart component replaces this with the real drawing.
void DrawChart(QPainter& painter, const Chart& chart) {
  painter.fillRect(0, 0, chart.width, chart.height, Qt::white);
}

std::string ChartPng(const Chart& chart) {
  QImage image(chart.width, chart.height, QImage::Format_RGB32);
  {
    QPainter painter(&image);
    DrawChart(painter, chart);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

}  // namespace qta
