#pragma once

#include <string>
#include <vector>

#include "report/png_size.h"

namespace qta {

enum class Alignment { Left = 0, Centred = 1, Right = 2 };

// A paragraph's role in the document, which gives it its look in every format: the report's
// title, a heading of the outline (level 1 or 2), a figure's caption, or body text.
enum class ParagraphStyle { Normal, Title, Heading1, Heading2, Caption };

// One cell of a table: its text, the columns it spans, and whether it is a label (shaded) or a
// value.
struct TableCell {
  std::string text;
  int span = 1;
  bool label = false;
  Alignment alignment = Alignment::Left;
};

struct TableRow {
  std::vector<TableCell> cells;
  double min_height = 0;  // points; 0: as high as its text
};

// A table across the text width: the columns' widths in proportion to `column_weights`, the
// rows, each of whose cells span the columns exactly, lines around every cell (`ruled`) or none,
// and how many of the first rows are its header, repeated at the top of every page the table
// goes on to and kept with the first row below them. A row never splits across pages.
struct Table {
  std::vector<int> column_weights;
  std::vector<TableRow> rows;
  bool ruled = true;
  int header_rows = 0;
};

// The footer's text around the page's number and the number of pages: "第 3 页 共 5 页".
inline constexpr char kPageNumberBefore[] = "第 ";
inline constexpr char kPageNumberBetween[] = " 页 共 ";
inline constexpr char kPageNumberAfter[] = " 页";

// What every page shows above and below its text: the lab's logo (PNG bytes; empty: none), its
// name and contact lines (the address, the telephone), the report's number at the right, and
// under the text the page's number among the pages ("第 x 页 共 y 页").
struct PageFrame {
  std::string logo_png;
  PixelSize logo_size;  // filled in by the document from the picture
  std::string lab_name;
  std::vector<std::string> contact;
  std::string report_number;
};

}  // namespace qta
