#include "report/pdf/pagination.h"

#include <cstdint>
#include <numeric>

namespace qta {
namespace {

// The height of block `first` and the blocks kept with it, up to the first line of the block
// after the run; the run ends after `most` blocks.
double KeptHeight(const std::vector<LayoutBlock>& blocks, std::size_t first,
                  std::size_t most = SIZE_MAX) {
  double height = 0;
  std::size_t i = first;
  for (; i < blocks.size() && blocks[i].keep_with_next && i - first < most; ++i) {
    const std::vector<double>& lines = blocks[i].line_heights;
    height = std::accumulate(lines.begin(), lines.end(), height);
  }
  if (i < blocks.size() && !blocks[i].line_heights.empty()) height += blocks[i].line_heights[0];
  return height;
}

}  // namespace

std::vector<std::vector<LinePlace>> Paginate(const std::vector<LayoutBlock>& blocks,
                                             double page_height) {
  std::vector<std::vector<LinePlace>> places(blocks.size());
  LinePlace at;
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    if (blocks[b].keep_with_next && at.top > 0) {
      double kept = KeptHeight(blocks, b);
      // A run longer than a page still keeps this paragraph with the next one's first line.
      if (kept > page_height) kept = KeptHeight(blocks, b, 1);
      if (at.top + kept > page_height && kept <= page_height) at = {at.page + 1, 0};
    }
    for (const double height : blocks[b].line_heights) {
      if (at.top > 0 && at.top + height > page_height) at = {at.page + 1, 0};
      places[b].push_back(at);
      at.top += height;
    }
  }
  return places;
}

}  // namespace qta
