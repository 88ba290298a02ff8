#include "report/pdf/logo_image.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include "system/native_path.h"
#include "system/path_text.h"
#include "system/small_file.h"

namespace qta {
namespace {

constexpr std::uintmax_t kLargestFile = std::uintmax_t{20} << 20;  // bytes
// The most pixels decoded: a logo printed some 20 mm high needs a few hundred rows; more only
// costs memory (4 bytes a pixel).
constexpr qint64 kMostPixels = 4'000'000;
constexpr int kWidest = 600;
constexpr int kHighest = 300;

}  // namespace

LogoPicture ReadLogo(const std::string& path) {
  const std::string named = "标志图片" + PathText(path);
  // Read as every small file is: never a FIFO or a device, which would hold the report up.
  std::string bytes;
  if (std::optional<std::string> problem = ReadSmallFile(NativePath(path), kLargestFile, bytes)) {
    return {{}, named + *problem};
  }
  QByteArray data = QByteArray::fromStdString(bytes);
  QBuffer file(&data);
  file.open(QIODevice::ReadOnly);
  QImageReader reader(&file);
  const QByteArray format = reader.format();
  if (format != "png" && format != "jpeg") return {{}, named + "不是PNG或JPEG图片"};
  const QSize size = reader.size();
  if (!size.isValid()) return {{}, named + "已损坏，无法读出"};
  if (qint64{size.width()} * size.height() > kMostPixels) {
    return {{},
            named + "有" + std::to_string(size.width()) + "×" + std::to_string(size.height()) +
                "像素，超过最多的400万像素；请缩小到" + std::to_string(kWidest) + "×" +
                std::to_string(kHighest) + "像素左右再用"};
  }
  QImage image = reader.read();
  if (image.isNull()) return {{}, named + "已损坏，无法读出"};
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
