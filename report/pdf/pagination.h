#pragma once

#include <vector>

namespace qta {

// One paragraph as the page layout sees it: the heights of its lines, in points (a picture is
// one line of its own height), and whether it stays on the page of the next paragraph.
struct LayoutBlock {
  std::vector<double> line_heights;
  bool keep_with_next = false;
};

// Where a line lands: its page (from 0) and its top below the text area's top, in points.
struct LinePlace {
  int page = 0;
  double top = 0;
};

// Places the blocks' lines one below the other on pages whose text area is `page_height` points
// high, as a word processor does: a line that does not fit in the rest of a page begins the next
// (one taller than a whole page stands alone on its own); a paragraph kept with the next one
// begins a new page when it and the first line of the next (through a run of kept paragraphs)
// would not end on the same page but fit on a fresh one, and where the run is longer than a page,
// when it and the next one's first line would not. Returns the places of each block's lines.
std::vector<std::vector<LinePlace>> Paginate(const std::vector<LayoutBlock>& blocks,
                                             double page_height);

}  // namespace qta
