#pragma once

#include <optional>
#include <string>

namespace qta::cli {

struct ChartSize {
  int width = 0;
  int height = 0;
};

// The value of --size: "WxH" with both sides whole numbers of pixels from 1 to 10000.
std::optional<ChartSize> ParseChartSize(const std::string& text);

}  // namespace qta::cli
