#include "report/pdf/pagination.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace qta {
namespace {

std::size_t HeaderLines(const LayoutBlock& block) {
  return std::min(static_cast<std::size_t>(std::max(block.header_lines, 0)),
                  block.line_heights.size());
}

// The height of the block's first lines that stand together: its header lines and the line
// after them (the first line of a block without a header), without the space below the block
// where they are all of it.
double LeadHeight(const LayoutBlock& block) {
  const std::vector<double>& lines = block.line_heights;
  const std::size_t lead = std::min(HeaderLines(block) + 1, lines.size());
  const double height =
      std::accumulate(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(lead), 0.0);
  return lead == lines.size() ? height - block.space_after : height;
}

// The height of block `first` and the blocks kept with it, up to the lead of the block after the
// run; the run ends after `most` blocks.
double KeptHeight(const std::vector<LayoutBlock>& blocks, std::size_t first,
                  std::size_t most = SIZE_MAX) {
  double height = 0;
  std::size_t i = first;
  for (; i < blocks.size() && blocks[i].keep_with_next && i - first < most; ++i) {
    const std::vector<double>& lines = blocks[i].line_heights;
    height = std::accumulate(lines.begin(), lines.end(), height);
  }
  if (i < blocks.size()) height += LeadHeight(blocks[i]);
  return height;
}

}  // namespace

std::vector<std::vector<LinePlace>> Paginate(const std::vector<LayoutBlock>& blocks,
                                             double page_height) {
  std::vector<std::vector<LinePlace>> places(blocks.size());
  LinePlace at;
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    const LayoutBlock& block = blocks[b];
    if (block.page_break_before && at.top > 0) at = {at.page + 1, 0};
    if (block.keep_with_next && at.top > 0) {
      double kept = KeptHeight(blocks, b);
      // A run longer than a page still keeps this paragraph with the next one's first line.
      if (kept > page_height) kept = KeptHeight(blocks, b, 1);
      if (at.top + kept > page_height && kept <= page_height) at = {at.page + 1, 0};
    }
    const std::size_t header = HeaderLines(block);
    const double lead = LeadHeight(block);
    if (header > 0 && at.top > 0 && at.top + lead > page_height && lead <= page_height) {
      at = {at.page + 1, 0};
    }
    const double header_height =
        std::accumulate(block.line_heights.begin(),
                        block.line_heights.begin() + static_cast<std::ptrdiff_t>(header), 0.0);
    for (std::size_t l = 0; l < block.line_heights.size(); ++l) {
      double height = block.line_heights[l];
      const double below = l + 1 == block.line_heights.size() ? block.space_after : 0;
      bool repeated = false;
      if (at.top > 0 && at.top + height - below > page_height) {
        at = {at.page + 1, 0};
        if (l >= header && header > 0) {
          at.top = header_height;
          repeated = true;
        }
      }
      double space = l == 0 ? block.space_before : 0;
      if (space > 0 && at.top == 0 && at.page > 0 && !block.page_break_before) {
        height -= space;
        space = 0;
      }
      places[b].push_back({at.page, at.top + space, repeated});
      at.top += height;
    }
  }
  return places;
}

}  // namespace qta
