#pragma once

#include <string>

#include "report/paragraph_document.h"

namespace qta {

class Shell;

// The report as an Office Open XML word-processing document (.docx) at a given path. The
// paragraphs are kept in memory; Show writes the file (as the `rule` given says where a file goes
// by its name) and opens it with the desktop's word processor.
class DocxDocument : public ParagraphDocument {
 public:
  DocxDocument(std::string path, Shell& shell, WriteRule rule = {})
      : ParagraphDocument(std::move(path), std::move(rule)), shell_(shell) {}

  // Writes the file, then opens it. Throws DocumentError NotWritten (the path is left as it was)
  // or NotOpened (the file stays written).
  void Show() override;

  // Writes the file; throws DocumentError NotWritten.
  void Save();
  // The package as the file holds it, built in memory; throws DocumentError NotWritten.
  std::string Package() const;

 protected:
  // The shell's PNG picture of the chart at kPicturePpi or more at its size on the page; empty
  // where the shell gave no PNG.
  std::string DrawPicture(const Chart& chart) override;

 private:
  Shell& shell_;
};

}  // namespace qta
