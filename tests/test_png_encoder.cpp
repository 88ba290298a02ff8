#include <gtest/gtest.h>
#include <zlib.h>

#include <QImage>
#include <QPainter>
#include <string>
#include <vector>

#include "chart/render/png_encoder.h"
#include "chart/render/run_deflate.h"
#include "tests/support/gui_app.h"

namespace qta {
namespace {

QImage Decoded(const std::string& png) {
  return QImage::fromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()),
                          "PNG")
      .convertToFormat(QImage::Format_RGB32);
}

// The PNG must give back every pixel: a picture of few colours (written with a palette, with
// antialiased text and lines), one of more than 256 colours (written as RGB), and odd sizes.
TEST(PngEncoder, DecodesToTheSamePixels) {
  test::EnsureGuiApplication();
  QImage few(301, 97, QImage::Format_RGB32);
  few.fill(Qt::white);
  {
    QPainter painter(&few);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::red);
    painter.drawLine(0, 90, 300, 3);
    painter.setPen(Qt::blue);
    painter.drawText(10, 40, "Time_S 3000 rpm");
  }
  QImage many(257, 3, QImage::Format_RGB32);
  for (int x = 0; x < many.width(); ++x) {
    for (int y = 0; y < many.height(); ++y) many.setPixel(x, y, qRgb(x % 256, x / 256, y * 90));
  }
  QImage one(1, 1, QImage::Format_ARGB32);
  one.fill(qRgba(10, 20, 30, 40));
  // Rows longer than the farthest copy a deflate stream can make: runs longer than one copy,
  // repeats along the row and rows like the one above.
  QImage wide(11000, 4, QImage::Format_RGB32);
  for (int y = 0; y < wide.height(); ++y) {
    for (int x = 0; x < wide.width(); ++x) {
      wide.setPixel(x, y, x < 300 ? qRgb(x % 256, y, 7) : qRgb(0, 0, (x / 1000) * (y % 2)));
    }
  }

  for (const QImage& image : {few, many, one, wide}) {
    const std::string png = EncodePng(image);
    ASSERT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    const QImage back = Decoded(png);
    ASSERT_EQ(back.size(), image.size());
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        ASSERT_EQ(back.pixel(x, y) & 0xFFFFFFu, image.pixel(x, y) & 0xFFFFFFu) << x << "," << y;
      }
    }
  }
  EXPECT_TRUE(EncodePng(QImage()).empty());
}

// zlib's strict inflate takes the stream back, checksum included: the checksum is worked out from
// the runs for one- and three-byte pixels, from the bytes elsewhere.
TEST(RunDeflate, InflatesToTheSameBytesWithTheirChecksum) {
  std::string runs_and_noise;
  for (int i = 0; i < 20000; ++i) {
    runs_and_noise += static_cast<char>(i % 700 < 600 ? 0xFF : (i * 7919) % 251);
  }
  std::string rgb_runs;  // rows of three-byte pixels: one colour long, then a few others
  for (int row = 0; row < 40; ++row) {
    rgb_runs += '\0';
    for (int x = 0; x < 900; ++x) rgb_runs += x < 800 ? std::string("\xF0\x10\x80") : "abc";
  }
  const struct {
    std::string raw;
    std::size_t pixel_bytes;
    std::size_t row_bytes;
  } cases[] = {
      {runs_and_noise, 1, 1001},
      {std::string(70000, '\xFE'), 1, 40000},  // runs longer than a copy, rows beyond the window
      {rgb_runs, 3, 2701},
      {"x", 1, 2},
  };
  for (const auto& c : cases) {
    const std::string packed = RunDeflate(c.raw, c.pixel_bytes, c.row_bytes);
    std::vector<Bytef> back(c.raw.size() + 1);
    uLongf back_size = back.size();
    ASSERT_EQ(uncompress(back.data(), &back_size, reinterpret_cast<const Bytef*>(packed.data()),
                         packed.size()),
              Z_OK)
        << c.raw.size();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(back.data()), back_size), c.raw);
  }
}

}  // namespace
}  // namespace qta
