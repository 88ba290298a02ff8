#include "chart/render/png_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "chart/render/run_deflate.h"

namespace qta {
namespace {

constexpr int kMaxPaletteColours = 256;
static_assert(std::endian::native == std::endian::little, "RGB samples are stored red first");

void PutBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void PutChunk(std::string& out, const char (&type)[5], const std::string& data) {
  PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.append(type, 4);
  out += data;
  PutBigEndian(
      out, static_cast<std::uint32_t>(
               crc32_z(0, reinterpret_cast<const Bytef*>(out.data() + start), out.size() - start)));
}

// The colours met so far, numbered in order of first appearance, found through a small table
// of open addressing (a chart picture has a handful of colours, antialiased text some more).
class Palette {
 public:
  // The colour's number, numbering it when it is new; nothing when it would be the 257th.
  std::optional<std::uint8_t> IndexOf(QRgb colour) {
    for (std::uint32_t slot = (colour * 0x9E3779B1u) >> (32 - kTableBits);;
         slot = (slot + 1) & (kTableSize - 1)) {
      if (keys_[slot] == colour) return numbers_[slot];
      if (keys_[slot] != kEmpty) continue;
      if (colours_.size() == kMaxPaletteColours) return std::nullopt;
      keys_[slot] = colour;
      numbers_[slot] = static_cast<std::uint8_t>(colours_.size());
      colours_.push_back(colour);
      return numbers_[slot];
    }
  }

  const std::vector<QRgb>& Colours() const { return colours_; }

 private:
  static constexpr int kTableBits = 10;  // four times the most colours: short probes
  static constexpr std::uint32_t kTableSize = 1u << kTableBits;
  static constexpr QRgb kEmpty = 0;  // every colour looked up is opaque

  std::array<QRgb, kTableSize> keys_{};
  std::array<std::uint8_t, kTableSize> numbers_{};
  std::vector<QRgb> colours_;
};

// Whether row y's pixels are those of the row above (rows of a chart's margins and plot often
// are); then its scanline is a copy of the one above.
bool SameAsRowAbove(const QImage& image, int y) {
  return y > 0 && std::memcmp(image.constScanLine(y), image.constScanLine(y - 1),
                              static_cast<std::size_t>(image.width()) * sizeof(QRgb)) == 0;
}

// Where the run of `colour` that starts at pixel x of the row ends: runs of one colour are the
// usual case, so two pixels are compared at a time.
std::size_t RunEnd(const QRgb* row, std::size_t x, std::size_t width, QRgb colour) {
  const std::uint64_t two_pixels = std::uint64_t{colour} << 32 | colour;
  constexpr std::uint64_t kTwoOpaque = 0xFF000000FF000000u;
  for (++x; x + 2 <= width; x += 2) {
    std::uint64_t next = 0;
    std::memcpy(&next, row + x, sizeof next);
    if ((next | kTwoOpaque) != two_pixels) break;
  }
  while (x < width && (row[x] | 0xFF000000u) == colour) ++x;
  return x;
}

// Bytes left unset for the scanlines to fill: a picture's worth is not cleared first.
struct Scanlines {
  explicit Scanlines(std::size_t bytes)
      : data(std::make_unique_for_overwrite<char[]>(bytes)), size(bytes) {}
  std::string_view View() const { return {data.get(), size}; }

  std::unique_ptr<char[]> data;
  std::size_t size;
};

// The unfiltered scanlines of an image of at most 256 colours: each row led by filter type 0,
// then one palette index per pixel; nothing when the image has more colours.
std::optional<Scanlines> IndexedScanlines(const QImage& image, Palette& palette) {
  const std::size_t width = static_cast<std::size_t>(image.width());
  Scanlines raw((width + 1) * static_cast<std::size_t>(image.height()));
  char* out = raw.data.get();
  QRgb last = 0;  // no colour looked up: each is opaque
  std::uint8_t last_index = 0;
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    *out++ = '\0';
    if (SameAsRowAbove(image, y)) {
      std::memcpy(out, out - width - 1, width);
      out += width;
      continue;
    }
    for (std::size_t x = 0; x < width;) {
      const QRgb colour = row[x] | 0xFF000000u;
      if (colour != last) {
        const std::optional<std::uint8_t> index = palette.IndexOf(colour);
        if (!index) return std::nullopt;
        last = colour;
        last_index = *index;
      }
      const std::size_t end = RunEnd(row, x, width, colour);
      std::memset(out, last_index, end - x);
      out += end - x;
      x = end;
    }
  }
  return raw;
}

// The unfiltered scanlines of any image: each row led by filter type 0, then red, green and blue
// of each pixel.
Scanlines RgbScanlines(const QImage& image) {
  const std::size_t width = static_cast<std::size_t>(image.width());
  const std::size_t size = (1 + 3 * width) * static_cast<std::size_t>(image.height());
  Scanlines raw(size + 1);  // each pixel is stored as four bytes, the fourth overwritten next
  raw.size = size;
  char* out = raw.data.get();
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    *out++ = '\0';
    if (SameAsRowAbove(image, y)) {
      std::memcpy(out, out - 3 * width - 1, 3 * width);
      out += 3 * width;
      continue;
    }
    for (std::size_t x = 0; x < width; ++x, out += 3) {
      const std::uint32_t rgb = static_cast<std::uint32_t>(qRed(row[x])) |
                                static_cast<std::uint32_t>(qGreen(row[x])) << 8 |
                                static_cast<std::uint32_t>(qBlue(row[x])) << 16;
      std::memcpy(out, &rgb, 4);
    }
  }
  return raw;
}

}  // namespace

std::string EncodePng(const QImage& source) {
  if (source.isNull()) return {};
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  Palette palette;
  std::optional<Scanlines> raw = IndexedScanlines(image, palette);
  const bool indexed = raw.has_value();
  if (!indexed) raw = RgbScanlines(image);
  const std::size_t pixel_bytes = indexed ? 1 : 3;
  const std::string packed = RunDeflate(raw->View(), pixel_bytes,
                                        1 + pixel_bytes * static_cast<std::size_t>(image.width()));

  std::string png = "\x89PNG\r\n\x1a\n";
  std::string header;
  PutBigEndian(header, static_cast<std::uint32_t>(image.width()));
  PutBigEndian(header, static_cast<std::uint32_t>(image.height()));
  header += '\x08';                     // 8 bits per sample or index
  header += indexed ? '\x03' : '\x02';  // palette or RGB
  header.append(3, '\0');               // deflate, adaptive filtering method, no interlace
  PutChunk(png, "IHDR", header);
  if (indexed) {
    std::string entries;
    for (const QRgb colour : palette.Colours()) {
      entries += static_cast<char>(qRed(colour));
      entries += static_cast<char>(qGreen(colour));
      entries += static_cast<char>(qBlue(colour));
    }
    PutChunk(png, "PLTE", entries);
  }
  PutChunk(png, "IDAT", packed);
  PutChunk(png, "IEND", {});
  return png;
}

}  // namespace qta
