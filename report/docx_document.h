#pragma once

#include <string>
#include <vector>

#include "report/document.h"
#include "report/docx_parts.h"

namespace qta {

class Shell;

// The report as an Office Open XML word-processing document (.docx) at a given path. The
// paragraphs are kept in memory; Show writes the file and opens it with the desktop's word
// processor.
class DocxDocument : public Document {
 public:
  DocxDocument(std::string path, Shell& shell) : path_(std::move(path)), shell_(shell) {}

  void AddParagraph() override;
  void SetText(int n, const std::string& text) override;
  // Blanks around the name are dropped: word processors match fonts by their bare names.
  void SetFontName(int n, const std::string& name) override;
  void SetFontSize(int n, double points) override;
  void SetAlignment(int n, Alignment alignment) override;
  void KeepWithNext(int n) override;
  void PasteAtLastSentence(const std::string& png) override;
  // Writes the file, then opens it. Throws DocumentError NotWritten (the path is left as it was)
  // or NotOpened (the file stays written).
  void Show() override;

  // Writes the file at its path, replacing any file there; throws DocumentError NotWritten.
  void Save() const;

 private:
  DocxParagraph& Item(int n);
  [[noreturn]] void Fail(std::string reason) const;

  std::string path_;
  Shell& shell_;
  std::vector<DocxParagraph> paragraphs_;
};

}  // namespace qta
