#pragma once

#include <string>
#include <vector>

#include "report/document.h"
#include "report/paragraph.h"

namespace qta {

// A report document kept in memory as its paragraphs, for the writers of the file formats: each
// writer lays the same paragraphs out in its own way when the document is shown. `path` names the
// document in its errors.
class ParagraphDocument : public Document {
 public:
  explicit ParagraphDocument(std::string path) : path_(std::move(path)) {}

  void AddParagraph() override;
  void SetText(int n, const std::string& text) override;
  // Blanks around the name are dropped: fonts are matched by their bare names.
  void SetFontName(int n, const std::string& name) override;
  void SetFontSize(int n, double points) override;
  void SetAlignment(int n, Alignment alignment) override;
  void SetKeepWithNext(int n) override;
  void PasteAtLastSentence(const std::string& png) override;

  const std::vector<Paragraph>& Paragraphs() const { return paragraphs_; }
  const std::string& Path() const { return path_; }

 protected:
  // Throws DocumentError NotWritten for this document.
  [[noreturn]] void Fail(std::string reason) const;

 private:
  Paragraph& Item(int n);

  std::string path_;
  std::vector<Paragraph> paragraphs_;
};

}  // namespace qta
