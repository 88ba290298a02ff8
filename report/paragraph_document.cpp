/*
 * Keeps a report's paragraphs in memory for the format writers. Each setter reaches a paragraph by
 * its number through Item, and Fail raises every error as a NotWritten DocumentError naming the
 * document's path. Tables, charts and the logo are checked before they are stored, so a writer can
 * lay them out without checking again. WriteFile keeps the path the file actually went to.
 */
#include "report/paragraph_document.h"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "chart/chart.h"
#include "report/page_geometry.h"
#include "system/native_path.h"

namespace qta {

void ParagraphDocument::AddParagraph() { paragraphs_.emplace_back(); }

void ParagraphDocument::SetText(int n, const std::string& text) {
  Paragraph& paragraph = Item(n);
  // A table paragraph takes no text. Setting text drops any picture a chart pasted here, so the
  // paragraph is text again.
  if (paragraph.table) Fail("段落" + std::to_string(n) + "是表格");
  paragraph.text = text;
  paragraph.picture.reset();
}

void ParagraphDocument::SetFontName(int n, const std::string& name) {
  // Only spaces are trimmed, not tabs. An all-blank name becomes empty, the default font. For "
  // Name  ", first is 2 and the last non-blank is 5, giving substr(2, 4) = "Name".
  const auto first = name.find_first_not_of(' ');
  Item(n).font_name =
      first == std::string::npos ? "" : name.substr(first, name.find_last_not_of(' ') - first + 1);
}

void ParagraphDocument::SetFontSize(int n, double points) { Item(n).font_size = points; }

void ParagraphDocument::SetAlignment(int n, Alignment alignment) { Item(n).alignment = alignment; }

void ParagraphDocument::SetBold(int n) { Item(n).bold = true; }

void ParagraphDocument::SetKeepWithNext(int n) { Item(n).keep_with_next = true; }

void ParagraphDocument::PasteAtLastSentence(const Chart& chart) {
  if (paragraphs_.empty()) Fail("文档中没有可放置图片的段落");
  if (paragraphs_.back().table) Fail("文档的最后一段是表格");
  // The picture is drawn before the paragraph is touched, so a chart that cannot be drawn leaves
  // the last paragraph's text as it was.
  std::string picture = DrawPicture(chart);
  if (picture.empty()) Fail("无法生成" + chart.name + "的图片");
  Paragraph& last = paragraphs_.back();
  last.text.clear();
  last.picture = std::move(picture);
  // The size comes from the chart, not the picture, since the page sizes the picture by the
  // chart's own pixels.
  last.picture_size = ChartPixelSize(chart);
}

void ParagraphDocument::SetStyle(int n, ParagraphStyle style) { Item(n).style = style; }

void ParagraphDocument::SetPageBreakBefore(int n) { Item(n).page_break_before = true; }

void ParagraphDocument::AddTable(const Table& table) {
  const std::size_t columns = table.column_weights.size();
  // Weights {2,1,1} make three columns, so row spans {1,2} or {1,1,1} pass; a span of 0, or spans
  // summing to 4, throw.
  if (columns == 0 || table.rows.empty()) Fail("表格没有行或列");
  for (const int weight : table.column_weights) {
    if (weight <= 0) Fail("表格的列宽不是正数");
  }
  for (const TableRow& row : table.rows) {
    std::size_t spanned = 0;
    for (const TableCell& cell : row.cells) {
      if (cell.span < 1) Fail("表格的单元格跨列数不是正数");
      spanned += static_cast<std::size_t>(cell.span);
    }
    if (spanned != columns) Fail("表格的一行所跨的列数与表格的列数不同");
  }
  // The table becomes a paragraph of its own, appended after every check has passed.
  paragraphs_.emplace_back();
  paragraphs_.back().table = table;
}

void ParagraphDocument::SetPageFrame(const PageFrame& frame) {
  // Works on a copy so that a logo that is not a PNG leaves the earlier frame in place. An empty
  // logo keeps the size it was given.
  PageFrame kept = frame;
  if (!kept.logo_png.empty()) {
    const std::optional<PixelSize> size = PngSize(kept.logo_png);
    if (!size) Fail("标志图片不是PNG格式");
    kept.logo_size = *size;
  }
  frame_ = std::move(kept);
}

// Numbers count from 1: n = 3 returns paragraphs_[2], while n = 0 or n past the last paragraph
// throws.
Paragraph& ParagraphDocument::Item(int n) {
  if (n < 1 || static_cast<std::size_t>(n) > paragraphs_.size()) {
    Fail("段落" + std::to_string(n) + "不存在");
  }
  return paragraphs_[static_cast<std::size_t>(n) - 1];
}

void ParagraphDocument::WriteFile(std::string_view bytes) {
  std::filesystem::path written;
  if (const std::optional<std::string> failure =
          WriteFileAtomically(NativePath(path_), bytes, rule_, &written)) {
    Fail(*failure);
  }
  // The rule may have put the file under another name, and only a successful write changes path_.
  path_ = written.string();
}

void ParagraphDocument::Fail(std::string reason) const {
  throw DocumentError(DocumentError::Kind::NotWritten, path_, std::move(reason));
}

}  // namespace qta
