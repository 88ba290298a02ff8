#pragma once

#include <cstdint>

#include "report/png_size.h"

namespace qta {

struct Chart;

// The report's page: A4 with 2.54 cm top and bottom and 3.17 cm side margins, in twentieths of a
// point, as every format of the report lays it out.
inline constexpr int kPageWidthTwips = 11906;
inline constexpr int kPageHeightTwips = 16838;
inline constexpr int kSideMarginTwips = 1800;
inline constexpr int kTopMarginTwips = 1440;
inline constexpr int kTwipsPerPoint = 20;
inline constexpr std::int64_t kEmuPerTwip = 635;
inline constexpr std::int64_t kEmuPerPoint = kEmuPerTwip * kTwipsPerPoint;
inline constexpr std::int64_t kEmuPerPixel = 9525;  // at 96 dpi
inline constexpr std::int64_t kTextWidthEmu =
    (kPageWidthTwips - 2 * kSideMarginTwips) * kEmuPerTwip;

// A size on the page in English Metric Units (914400 to the inch).
struct Extent {
  std::int64_t cx = 0;
  std::int64_t cy = 0;
};

inline constexpr std::int64_t kEmuPerInch = 914400;
// The least resolution of a picture on paper, in pixels per inch at its size on the page.
inline constexpr int kPicturePpi = 200;

// The size of a picture on the page in EMU: its pixels at 96 dpi, scaled down in proportion to
// the text width when wider.
Extent PictureExtent(PixelSize size);

// The size of a chart's picture in the chart's pixels: its size, each side within 1 ... 32768.
PixelSize ChartPixelSize(const Chart& chart);

// The least whole number of picture pixels to each pixel of a picture of `size` that gives it
// kPicturePpi at its size on the page: 2 for a 626-pixel-wide chart across the text width.
int PictureScale(PixelSize size);

}  // namespace qta
