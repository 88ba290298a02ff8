/*
 * Checks Paginate on 100-point pages. Placed renders its result as one string per block, and each
 * case compares those strings with the expected placement. The cases cover lines filling pages,
 * blocks kept with the next, page breaks, repeated table header rows, and the space before and
 * after a block.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/pdf/pagination.h"

namespace qta {
namespace {

// Each block's lines as "page:top", for a page of 100 points; "+h" where the block's header lines
// are repeated above the line.
std::vector<std::string> Placed(const std::vector<LayoutBlock>& blocks) {
  std::vector<std::string> placed;
  // Paginate returns one list of line places per block, in block order, so each entry of placed
  // matches the input block at the same index.
  for (const std::vector<LinePlace>& lines : Paginate(blocks, 100)) {
    std::string block;
    for (const LinePlace& line : lines) {
      // A block's lines are joined by single spaces, and top is cut to a whole number. For one
      // block of heights {10, 30, 30, 30, 30} with one header row, the rows sit at 0, 10, 40 and
      // 70. The last row would end at 130, so it starts page 1 below the repeated 10-point header
      // and prints as 1:10+h.
      block += (block.empty() ? "" : " ") + std::to_string(line.page) + ":" +
               std::to_string(static_cast<int>(line.top)) + (line.header_repeated ? "+h" : "");
    }
    placed.push_back(block);
  }
  return placed;
}

TEST(Pagination, LinesFillPagesAndKeptParagraphsGoOverWithTheNext) {
  // The what field names the case in a failure message. The placed field holds one string per
  // block in the form Placed produces.
  const struct {
    const char* what;
    std::vector<LayoutBlock> blocks;
    std::vector<std::string> placed;
  } cases[] = {
      {"lines one below the other", {{{10, 20}}, {{30}}}, {"0:0 0:10", "0:30"}},
      {"a line that fits exactly", {{{60}}, {{40}}}, {"0:0", "0:60"}},
      {"a line past the foot begins the next page", {{{60}}, {{30, 30}}}, {"0:0", "0:60 1:0"}},
      {"a picture taller than a page stands alone",
       {{{20}}, {{150}}, {{10}}},
       {"0:0", "1:0", "2:0"}},
      {"the heading goes over with the first line after it",
       {{{80}}, {{10}, true}, {{15, 10}}},
       {"0:0", "1:0", "1:10 1:25"}},
      {"a heading with room for the next line stays",
       {{{70}}, {{10}, true}, {{15}}},
       {"0:0", "0:70", "0:80"}},
      {"a run of kept paragraphs goes over together",
       {{{70}}, {{10}, true}, {{10}, true}, {{15}}},
       {"0:0", "1:0", "1:10", "1:20"}},
      {"a run longer than a page keeps the heading with what follows it",
       {{{80}}, {{10}, true}, {{60}, true}, {{50}, true}, {{10}}},
       {"0:0", "1:0", "1:10", "2:0", "2:50"}},
      {"kept with more than a page: left where it is",
       {{{50}}, {{10}, true}, {{95}}},
       {"0:0", "0:50", "1:0"}},
      {"kept at the top of a page: nowhere better", {{{10}, true}, {{120}}}, {"0:0", "1:0"}},
      {"kept as the last paragraph", {{{95}}, {{10}, true}}, {"0:0", "1:0"}},
      {"a page break begins a page", {{{10}}, {{10}, false, true}}, {"0:0", "1:0"}},
      {"a page break at a page's top adds no page", {{{10}, false, true}}, {"0:0"}},
      {"a table's header row repeats on the page it goes on to",
       {{{10, 30, 30, 30, 30}, false, false, 1}},
       {"0:0 0:10 0:40 0:70 1:10+h"}},
      {"a header row goes over with the row below it",
       {{{80}}, {{10, 15, 15}, false, false, 1}},
       {"0:0", "1:0 1:10 1:25"}},
      {"a caption kept with a table goes over with its header and first row",
       {{{70}}, {{10}, true}, {{10, 15}, false, false, 1}},
       {"0:0", "1:0", "1:10 1:20"}},
      {"the space before a paragraph stands below another",
       {{{50}}, {{28}, false, false, 0, 8}},
       {"0:0", "0:58"}},
      {"and at the document's top", {{{28}, false, false, 0, 8}}, {"0:8"}},
      {"but not at the top of a page it goes on to",
       {{{95}}, {{28}, false, false, 0, 8}},
       {"0:0", "1:0"}},
      {"the space after the last line may run past the foot",
       {{{70}}, {{40}, false, false, 0, 0, 12}, {{10}}},
       {"0:0", "0:70", "1:0"}},
      {"also after a line kept with a paragraph",
       {{{50}}, {{30}, true}, {{30}, false, false, 0, 0, 12}},
       {"0:0", "0:50", "0:80"}},
  };
  // Take "a line past the foot begins the next page": blocks {60} and {30, 30} give 0:0, then 0:60
  // because 60 + 30 fits in 100, then 1:0 because 90 + 30 would pass the foot.
  for (const auto& c : cases) EXPECT_EQ(Placed(c.blocks), c.placed) << c.what;
}

}  // namespace
}  // namespace qta
