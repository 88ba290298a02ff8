#include "chart/render/png_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace qta {
namespace {

constexpr int kMaxPaletteColours = 256;

void PutBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void PutChunk(std::string& out, const char (&type)[5], const std::string& data) {
  PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.append(type, 4);
  out += data;
  const auto* bytes = reinterpret_cast<const Bytef*>(out.data() + start);
  PutBigEndian(out,
               static_cast<std::uint32_t>(crc32(0, bytes, static_cast<uInt>(out.size() - start))));
}

// The image's colours in order of first appearance, or nothing when there are more than 256.
std::optional<std::vector<QRgb>> PaletteOf(const QImage& image) {
  std::vector<QRgb> palette;
  std::unordered_map<QRgb, int> seen;
  const int width = image.width();
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    QRgb last = 0;
    bool have_last = false;
    for (int x = 0; x < width; ++x) {
      const QRgb colour = row[x] | 0xFF000000u;
      if (have_last && colour == last) continue;  // runs of one colour are the usual case
      last = colour;
      have_last = true;
      if (seen.emplace(colour, static_cast<int>(palette.size())).second) {
        if (palette.size() == kMaxPaletteColours) return std::nullopt;
        palette.push_back(colour);
      }
    }
  }
  return palette;
}

// The unfiltered scanlines: each row led by filter type 0, then one byte per pixel (palette
// index) or three (red, green, blue).
std::string Scanlines(const QImage& image, const std::optional<std::vector<QRgb>>& palette) {
  const std::size_t width = static_cast<std::size_t>(image.width());
  const std::size_t row_bytes = 1 + width * (palette ? 1 : 3);
  std::string raw(row_bytes * static_cast<std::size_t>(image.height()), '\0');
  std::unordered_map<QRgb, std::uint8_t> index;
  if (palette) {
    for (std::size_t i = 0; i < palette->size(); ++i) {
      index.emplace((*palette)[i], static_cast<std::uint8_t>(i));
    }
  }
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    char* out = raw.data() + row_bytes * static_cast<std::size_t>(y) + 1;
    QRgb last = 0;
    std::uint8_t last_index = 0;
    for (std::size_t x = 0; x < width; ++x) {
      const QRgb colour = row[x] | 0xFF000000u;
      if (palette) {
        if (x == 0 || colour != last) last_index = index.at(colour);
        last = colour;
        *out++ = static_cast<char>(last_index);
      } else {
        *out++ = static_cast<char>(qRed(colour));
        *out++ = static_cast<char>(qGreen(colour));
        *out++ = static_cast<char>(qBlue(colour));
      }
    }
  }
  return raw;
}

// Run-length matches only: the rows of a chart picture are long runs of one colour, which this
// finds at a fraction of the cost of a full match search, at much the same size.
std::optional<std::string> Deflate(const std::string& raw) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK) return std::nullopt;
  std::string packed(deflateBound(&stream, static_cast<uLong>(raw.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
  stream.avail_in = static_cast<uInt>(raw.size());
  stream.next_out = reinterpret_cast<Bytef*>(packed.data());
  stream.avail_out = static_cast<uInt>(packed.size());
  const int result = deflate(&stream, Z_FINISH);
  packed.resize(stream.total_out);
  deflateEnd(&stream);
  if (result != Z_STREAM_END) return std::nullopt;
  return packed;
}

}  // namespace

std::string EncodePng(const QImage& source) {
  if (source.isNull()) return {};
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  const std::optional<std::vector<QRgb>> palette = PaletteOf(image);
  const std::optional<std::string> packed = Deflate(Scanlines(image, palette));
  if (!packed) return {};

  std::string png = "\x89PNG\r\n\x1a\n";
  std::string header;
  PutBigEndian(header, static_cast<std::uint32_t>(image.width()));
  PutBigEndian(header, static_cast<std::uint32_t>(image.height()));
  header += '\x08';                     // 8 bits per sample or index
  header += palette ? '\x03' : '\x02';  // palette or RGB
  header.append(3, '\0');               // deflate, adaptive filtering method, no interlace
  PutChunk(png, "IHDR", header);
  if (palette) {
    std::string entries;
    for (const QRgb colour : *palette) {
      entries += static_cast<char>(qRed(colour));
      entries += static_cast<char>(qGreen(colour));
      entries += static_cast<char>(qBlue(colour));
    }
    PutChunk(png, "PLTE", entries);
  }
  PutChunk(png, "IDAT", *packed);
  PutChunk(png, "IEND", {});
  return png;
}

}  // namespace qta
