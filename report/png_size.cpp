/*
 * Reads a PNG picture's pixel size from its IHDR chunk, which must come first, without decoding
 * the picture.
 */
#include "report/png_size.h"

#include <cstdint>

namespace qta {
namespace {

constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
constexpr std::size_t kWidthOffset = 16;  // after the signature, IHDR's length and its type

std::uint32_t BigEndian32(std::string_view bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
  }
  return value;
}

}  // namespace

std::optional<PixelSize> PngSize(std::string_view bytes) {
  // Twenty-four bytes are needed: the signature, IHDR's length and type, then four bytes each for
  // width and height.
  if (bytes.size() < kWidthOffset + 8 || bytes.substr(0, 8) != kSignature ||
      bytes.substr(12, 4) != "IHDR") {
    return std::nullopt;
  }
  const std::uint32_t width = BigEndian32(bytes, kWidthOffset);
  const std::uint32_t height = BigEndian32(bytes, kWidthOffset + 4);
  // Sizes above the largest int are refused so the casts below stay positive.
  constexpr std::uint32_t kLargest = 0x7fffffff;
  if (width == 0 || height == 0 || width > kLargest || height > kLargest) return std::nullopt;
  return PixelSize{static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace qta
