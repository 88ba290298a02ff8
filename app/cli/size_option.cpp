#include "app/cli/size_option.h"

namespace qta::cli {
namespace {

constexpr int kLargestSide = 10000;

std::optional<int> SideOf(const std::string& text) {
  if (text.empty() || text.size() > 5) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > kLargestSide) return std::nullopt;
  return value;
}

}  // namespace

std::optional<ChartSize> ParseChartSize(const std::string& text) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  const std::optional<int> width = SideOf(text.substr(0, x));
  const std::optional<int> height = SideOf(text.substr(x + 1));
  if (!width || !height) return std::nullopt;
  return ChartSize{*width, *height};
}

}  // namespace qta::cli
