#pragma once

#include <vector>

namespace qta {

// One paragraph as the page layout sees it: the heights of its lines, in points (a picture is
// one line of its own height, a table's row one line), whether it stays on the page of the next
// paragraph, and how many of its first lines are a header (a table's header rows) that repeats
// at the top of every page it goes on to and stays with the line below it.
// `space_before` and `space_after` are the parts of the first and the last line's heights that
// are the space above and below the paragraph.
struct LayoutBlock {
  std::vector<double> line_heights;
  bool keep_with_next = false;
  bool page_break_before = false;
  int header_lines = 0;
  double space_before = 0;
  double space_after = 0;
};

// Where a line lands: its page (from 0) and the top of its text below the text area's top, in
// points; and whether the block's header lines are repeated above it, from the top of its page.
struct LinePlace {
  int page = 0;
  double top = 0;
  bool header_repeated = false;
};

// Places the blocks' lines one below the other on pages whose text area is `page_height` points
// high, as a word processor does: a block with a page break before it begins a new page; a line
// that does not fit in the rest of a page begins the next (one taller than a whole page stands
// alone on its own), below the block's header lines repeated there (the space after a paragraph
// may run past the foot); a paragraph that a page begins for want of room loses its space before; a
// block's header lines and the line after them begin a new page together where they do not fit in
// the rest of one; a paragraph kept with the next one begins a new page when it and the first line
// of the next (its header lines and the line after them), through a run of kept paragraphs, would
// not end on the same page but fit on a fresh one, and where the run is longer than a page, when it
// and the next one's first line would not. Returns the places of each block's lines.
std::vector<std::vector<LinePlace>> Paginate(const std::vector<LayoutBlock>& blocks,
                                             double page_height);

}  // namespace qta
