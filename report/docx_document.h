#pragma once

#include <string>

#include "report/paragraph_document.h"

namespace qta {

class Shell;

// The report as an Office Open XML word-processing document (.docx) at a given path. The
// paragraphs are kept in memory; Show writes the file and opens it with the desktop's word
// processor.
class DocxDocument : public ParagraphDocument {
 public:
  DocxDocument(std::string path, Shell& shell)
      : ParagraphDocument(std::move(path)), shell_(shell) {}

  // Writes the file, then opens it. Throws DocumentError NotWritten (the path is left as it was)
  // or NotOpened (the file stays written).
  void Show() override;

  // Writes the file at its path, replacing any file there; throws DocumentError NotWritten.
  void Save() const;

 private:
  Shell& shell_;
};

}  // namespace qta
