#pragma once

#include <string>

#include "report/paragraph_document.h"

class QPagedPaintDevice;

namespace qta {

// The report as a PDF file at a given path, laid out on A4 pages as the .docx is. The paragraphs
// are kept in memory; Show writes the file (through a temporary file, so that a failure leaves the
// path as it was; as the `rule` given says where a file goes by its name) and opens
// nothing.
class PdfDocument : public ParagraphDocument {
 public:
  using ParagraphDocument::ParagraphDocument;

  // Throws DocumentError NotWritten.
  void Show() override;

 protected:
  // The chart's drawing, recorded for the page: vectors and text.
  std::string DrawPicture(const Chart& chart) override;
};

// Qt's PDF writer lists a document's fonts in the order of a hash table, whose seed Qt draws anew
// for each run: one seed for every run instead, so that the same report is the same file. Called
// before the application is made.
void WritePdfsAlikeOnEveryRun();

// The report painted on a device that is not a file, such as a printer, with the layout of the
// PDF. `name` names the device in errors.
class PaintedDocument : public ParagraphDocument {
 public:
  PaintedDocument(QPagedPaintDevice& device, std::string name)
      : ParagraphDocument(std::move(name)), device_(device) {}

  // Throws DocumentError NotWritten when the device cannot be painted on.
  void Show() override;

 protected:
  // The chart's drawing, recorded for the page: the device's own resolution.
  std::string DrawPicture(const Chart& chart) override;

 private:
  QPagedPaintDevice& device_;
};

}  // namespace qta
