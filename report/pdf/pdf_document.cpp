/*
 * Paints the report's paragraphs through PaintReport, either into a PDF held in memory that is
 * then written to the document's path, or straight onto a paged device such as a printer. Both
 * record charts as QPicture drawings for the page.
 */
#include "report/pdf/pdf_document.h"

#include <QBuffer>
#include <QByteArray>
#include <QHashSeed>
#include <QPageSize>
#include <QPdfWriter>
#include <string>

#include "report/pdf/chart_drawing.h"
#include "report/pdf/pdf_text_map.h"
#include "report/pdf/report_painter.h"
#include "viewer/viewer.h"

namespace qta {

void WritePdfsAlikeOnEveryRun() { QHashSeed::setDeterministicGlobalSeed(); }

void PdfDocument::Show() {
  QByteArray bytes;
  GlyphNames names;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF());
    writer.setCreator(QString::fromUtf8(kViewerTitle));
    // The PDF's title is the first paragraph's text.
    if (!Paragraphs().empty()) writer.setTitle(QString::fromStdString(Paragraphs().front().text));
    if (!PaintReport(writer, Paragraphs(), Frame(), &names)) Fail("无法生成PDF");
  }
  std::string pdf = bytes.toStdString();
  // The glyph names gathered while painting are corrected in the bytes before anything reaches the
  // disk.
  NameGlyphsAsDrawn(pdf, names);
  WriteFile(pdf);
}

std::string PdfDocument::DrawPicture(const Chart& chart) { return RecordChartDrawing(chart); }

std::string PaintedDocument::DrawPicture(const Chart& chart) { return RecordChartDrawing(chart); }

void PaintedDocument::Show() {
  // Nothing is written to a file; a painting failure throws with the printer's name as the path.
  if (!PaintReport(device_, Paragraphs(), Frame())) Fail("无法在打印机上输出");
}

}  // namespace qta
