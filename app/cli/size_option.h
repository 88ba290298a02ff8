#pragma once

#include <optional>
#include <string>

namespace qta::cli {

struct ChartSize {
  int width = 0;
  int height = 0;
};

// The sizes --size accepts: below them the pictures cannot be read, above them they grow past
// what a picture of the report may hold.
inline constexpr ChartSize kSmallestChart{160, 100};
inline constexpr ChartSize kLargestChart{4000, 4000};
inline constexpr char kSizeRule[] = "--size takes WxH, from 160x100 to 4000x4000 pixels\n";

// The value of --size: "WxH", whole numbers of pixels from kSmallestChart to kLargestChart.
std::optional<ChartSize> ParseChartSize(const std::string& text);

}  // namespace qta::cli
