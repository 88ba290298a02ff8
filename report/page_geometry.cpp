/*
 * Turns chart pixel sizes into sizes on the page and into the render scale needed for print
 * resolution.
 */
#include "report/page_geometry.h"

#include <algorithm>

#include "chart/chart.h"
#include "chart/chart_geometry.h"

namespace qta {

Extent PictureExtent(PixelSize size) {
  Extent extent{size.width * kEmuPerPixel, size.height * kEmuPerPixel};
  if (extent.cx > kTextWidthEmu) {
    // The height is scaled before cx is overwritten, so the proportion uses the original width.
    extent.cy = extent.cy * kTextWidthEmu / extent.cx;
    extent.cx = kTextWidthEmu;
  }
  return extent;
}

PixelSize ChartPixelSize(const Chart& chart) {
  return {std::clamp(chart.width, 1, kMaxChartSide), std::clamp(chart.height, 1, kMaxChartSide)};
}

int PictureScale(PixelSize size) {
  // Pixels needed across the printed width, against the pixels there are: ceil(needed / width).
  const std::int64_t needed =
      (PictureExtent(size).cx * kPicturePpi + kEmuPerInch - 1) / kEmuPerInch;
  // Clamped to 1 so a zero width cannot divide by zero.
  const std::int64_t width = std::max(size.width, 1);
  return static_cast<int>(std::max<std::int64_t>(1, (needed + width - 1) / width));
}

}  // namespace qta
