#pragma once

#include <vector>

#include "report/document_blocks.h"
#include "report/page_geometry.h"

namespace qta {

// The looks of the test-report form's blocks, shared by every format of the report.

// How a paragraph of a style looks: its font (nullptr: the document's default), size in points,
// space before and after it in twips, whether it is centred, and whether it stays on the page of
// the next paragraph (a heading never ends a page).
struct StyleLook {
  const char* font = nullptr;
  double size = 0;
  int space_before = 0;
  int space_after = 0;
  bool centred = false;
  bool keep_with_next = false;
  int outline_level = -1;  // 0 for the first level; -1: not in the outline
};
StyleLook LookOf(ParagraphStyle style);

// The frame: the header's distance from the page's top and the footer's from its bottom; the
// report number's column at the header's right; font sizes in points.
inline constexpr int kFrameDistanceTwips = 567;
inline constexpr int kNumberColumnTwips = 3000;
inline constexpr int kLogoGapTwips = 120;  // between the logo and the lab's name
// Between the header's rule and the text, where the header reaches below the top margin.
inline constexpr int kHeaderGapTwips = 120;
inline constexpr double kLabNameSize = 12;
inline constexpr double kContactSize = 9;
inline constexpr double kReportNumberSize = 10.5;
inline constexpr double kPageNumberSize = 9;
inline constexpr char kFrameFont[] = "黑体";  // the lab's name

// The logo's size on the page: at most 28 points high and 84 wide, keeping its proportions.
Extent LogoExtent(PixelSize pixels);

// Tables: the cells' margins in twips, the label cells' shade (RGB), the rules' width in points.
inline constexpr int kCellSideMarginTwips = 108;
inline constexpr int kCellTopMarginTwips = 57;
inline constexpr unsigned kLabelShade = 0xF2F2F2;
inline constexpr double kRuleWidth = 0.5;

// The text width in twips, which tables and the header span.
inline constexpr int kTextWidthTwips = kPageWidthTwips - 2 * kSideMarginTwips;

// The columns' widths in twips: the text width shared in proportion to the weights, the last
// column taking what rounding leaves.
std::vector<int> ColumnWidths(const Table& table);

}  // namespace qta
