/*
 * Gives the fixed looks of the test-report form: each paragraph style's look, the logo's size on
 * the page and the tables' column widths.
 */
#include "report/form_looks.h"

#include <algorithm>
#include <numeric>

namespace qta {

StyleLook LookOf(ParagraphStyle style) {
  switch (style) {
    case ParagraphStyle::Title:
      return {"黑体", 18, 240, 360, true, true, -1};
    case ParagraphStyle::Heading1:
      return {"黑体", 16, 360, 120, false, true, 0};
    case ParagraphStyle::Heading2:
      return {"黑体", 14, 240, 120, false, true, 1};
    case ParagraphStyle::Caption:
      return {nullptr, 10.5, 60, 240, true, false, -1};
    case ParagraphStyle::Normal:
      break;
  }
  // Normal takes the default look: default font and size, no spacing, not centred, not kept, not
  // in the outline.
  return {};
}

Extent LogoExtent(PixelSize pixels) {
  constexpr std::int64_t kMaxHeight = 28 * kEmuPerPoint;
  constexpr std::int64_t kMaxWidth = 84 * kEmuPerPoint;
  if (pixels.width <= 0 || pixels.height <= 0) return {};
  // Fitted to the height first; a logo of 400×100 pixels would be 112 points wide at 28 high, so
  // it is cut to 84 wide and 21 high.
  Extent extent{kMaxHeight * pixels.width / pixels.height, kMaxHeight};
  if (extent.cx > kMaxWidth) extent = {kMaxWidth, kMaxWidth * pixels.height / pixels.width};
  return extent;
}

std::vector<int> ColumnWidths(const Table& table) {
  const std::int64_t total =
      std::accumulate(table.column_weights.begin(), table.column_weights.end(), std::int64_t{0});
  std::vector<int> widths;
  int used = 0;
  for (const int weight : table.column_weights) {
    widths.push_back(total > 0 ? static_cast<int>(std::int64_t{kTextWidthTwips} * weight / total)
                               : 0);
    used += widths.back();
  }
  // Weights 9, 11, 9, 11 share 8306 twips as 1868, 2284, 1868 and 2284, and the last column gets
  // the 2 left over; with weights summing to 0, the last column takes the whole width.
  if (!widths.empty()) widths.back() += kTextWidthTwips - used;
  return widths;
}

}  // namespace qta
