#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <string>

namespace qta::test {

// A white PNG picture of the given size.
inline std::string TestPng(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

}  // namespace qta::test
