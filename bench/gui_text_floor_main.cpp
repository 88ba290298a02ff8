// The least a report process does beyond a dump: start Qt's GUI (the platform plugin, the font
// database) and draw one line of chart text, Chinese included, into a small picture.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "chart/render/chart_style.h"
#include "chart/render/face_set.h"

int main(int argc, char** argv) {
  qta::PrepareFaceSet();
  QGuiApplication app(argc, argv);
  QImage picture(200, 40, QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setFont(qta::ArialFont(16));
  painter.drawText(4, 30, QString::fromUtf8("加速度 G 2000"));
  return 0;
}
