#pragma once

#include <optional>
#include <string_view>

namespace qta {

struct PixelSize {
  int width = 0;
  int height = 0;
};

// The width and height of a PNG picture from its header, or nothing when the bytes do not start
// like a PNG file or give a size of 0 or beyond 2^31 - 1.
std::optional<PixelSize> PngSize(std::string_view bytes);

}  // namespace qta
