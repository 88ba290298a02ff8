#include "report/pdf/logo_image.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>

namespace qta {
namespace {

constexpr qint64 kLargestFile = 20 << 20;  // bytes
constexpr int kWidest = 600;
constexpr int kHighest = 300;

}  // namespace

LogoPicture ReadLogo(const std::string& path) {
  const std::string named = "标志图片" + path;
  QFile file(QString::fromStdString(path));
  if (!file.exists()) return {{}, named + "不存在"};
  if (!file.open(QIODevice::ReadOnly)) {
    return {{}, named + "无法读取（" + file.errorString().toStdString() + "）"};
  }
  if (file.size() > kLargestFile) return {{}, named + "超过20 MB"};
  QImageReader reader(&file);
  const QByteArray format = reader.format();
  if (format != "png" && format != "jpeg") return {{}, named + "不是PNG或JPEG图片"};
  QImage image = reader.read();
  if (image.isNull()) {
    return {{}, named + "已损坏，无法读出（" + reader.errorString().toStdString() + "）"};
  }
  if (image.width() > kWidest || image.height() > kHighest) {
    image = image.scaled(kWidest, kHighest, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return {{}, named + "无法转换为PNG图片"};
  return {png.toStdString(), {}};
}

}  // namespace qta
