#include "report/paragraph_document.h"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "chart/chart.h"
#include "report/page_geometry.h"

namespace qta {

void ParagraphDocument::AddParagraph() { paragraphs_.emplace_back(); }

void ParagraphDocument::SetText(int n, const std::string& text) {
  Paragraph& paragraph = Item(n);
  paragraph.text = text;
  paragraph.picture.reset();
}

void ParagraphDocument::SetFontName(int n, const std::string& name) {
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
  std::string picture = DrawPicture(chart);
  if (picture.empty()) Fail("无法生成" + chart.name + "的图片");
  Paragraph& last = paragraphs_.back();
  last.text.clear();
  last.picture = std::move(picture);
  last.picture_size = ChartPixelSize(chart);
}

Paragraph& ParagraphDocument::Item(int n) {
  if (n < 1 || static_cast<std::size_t>(n) > paragraphs_.size()) {
    Fail("段落" + std::to_string(n) + "不存在");
  }
  return paragraphs_[static_cast<std::size_t>(n) - 1];
}

void ParagraphDocument::WriteFile(std::string_view bytes) {
  std::filesystem::path written;
  if (const std::optional<std::string> failure =
          WriteFileAtomically(path_, bytes, rule_, &written)) {
    Fail(*failure);
  }
  path_ = written.string();
}

void ParagraphDocument::Fail(std::string reason) const {
  throw DocumentError(DocumentError::Kind::NotWritten, path_, std::move(reason));
}

}  // namespace qta
