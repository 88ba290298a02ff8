/*
 * Splits the --size value at its first x and checks each side against its own range, so 800x600
 * gives 800 by 600 while 800x, x600 or 8e2x600 give nothing.
 */
#include "app/cli/size_option.h"

#include <charconv>

namespace qta::cli {
namespace {

std::optional<int> SideOf(const std::string& text, int smallest, int largest) {
  int value = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars reads a leading minus, so it is refused here; it refuses a plus sign or blank
  // itself and reports too many digits as an error.
  if (text.empty() || text[0] == '-' || error != std::errc() || stop != end || value < smallest ||
      value > largest) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<ChartSize> ParseChartSize(const std::string& text) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  const std::optional<int> width =
      SideOf(text.substr(0, x), kSmallestChart.width, kLargestChart.width);
  const std::optional<int> height =
      SideOf(text.substr(x + 1), kSmallestChart.height, kLargestChart.height);
  if (!width || !height) return std::nullopt;
  return ChartSize{*width, *height};
}

}  // namespace qta::cli
