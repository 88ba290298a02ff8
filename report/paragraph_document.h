#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "output/output_file.h"
#include "report/document.h"
#include "report/paragraph.h"

namespace qta {

// A report document kept in memory as its paragraphs, for the writers of the file formats: each
// writer lays the same paragraphs out in its own way when the document is shown. `path` names the
// document in its errors and is where a writer's file goes, written as `rule` says.
class ParagraphDocument : public Document {
 public:
  explicit ParagraphDocument(std::string path, WriteRule rule = {})
      : path_(std::move(path)), rule_(std::move(rule)) {}

  void AddParagraph() override;
  void SetText(int n, const std::string& text) override;
  // Blanks around the name are dropped: fonts are matched by their bare names.
  void SetFontName(int n, const std::string& name) override;
  void SetFontSize(int n, double points) override;
  void SetAlignment(int n, Alignment alignment) override;
  void SetBold(int n) override;
  void SetKeepWithNext(int n) override;
  void PasteAtLastSentence(const Chart& chart) override;
  void SetStyle(int n, ParagraphStyle style) override;
  void SetPageBreakBefore(int n) override;
  // Throws DocumentError when a row's cells do not span the columns exactly.
  void AddTable(const Table& table) override;
  // Throws DocumentError when the logo is not a PNG picture.
  void SetPageFrame(const PageFrame& frame) override;

  const std::vector<Paragraph>& Paragraphs() const { return paragraphs_; }
  // The frame of every page, when the report gave one.
  const std::optional<PageFrame>& Frame() const { return frame_; }
  // The document's path; once written under another name (WhenTaken::NextName), that one.
  const std::string& Path() const { return path_; }

 protected:
  // The chart's picture in the writer's form, drawn now at the chart's size; empty when it could
  // not be drawn.
  virtual std::string DrawPicture(const Chart& chart) = 0;
  // Throws DocumentError NotWritten for this document.
  [[noreturn]] void Fail(std::string reason) const;
  // Writes the file's bytes at the path through WriteFileAtomically; throws DocumentError
  // NotWritten with the reason (the path left as it was).
  void WriteFile(std::string_view bytes);

 private:
  Paragraph& Item(int n);

  std::string path_;
  WriteRule rule_;
  std::vector<Paragraph> paragraphs_;
  std::optional<PageFrame> frame_;
};

}  // namespace qta
