#pragma once

#include <QString>

class QPagedPaintDevice;
class QPdfWriter;
class QTextBlock;
class QTextDocument;

namespace qta {

// Typesetting the operator's guide on pages, apart from the tool that writes the help document so
// that tests can see where its lines and pages break.

// The guide's pages: A4, portrait, with the writer's own margins.
void SetUpGuidePages(QPdfWriter& writer);

// The guide's Markdown with its quoted terms (“[ <<”, “Word 报告”, “记录错误”: the names of
// controls and texts on screen, up to kLongestWholeTerm characters between the quotes) made
// unbreakable: blanks become no-break spaces and word joiners stand between the other characters,
// so that no such term is broken across two lines. Longer quotations are sentences and break as
// text does.
inline constexpr int kLongestWholeTerm = 16;
QString WithQuotedTermsWhole(const QString& markdown);

// Lays the document out on the pages of `device`, 2 cm inside the device's own margins, and moves
// every heading that would end a page without the first line of the text it heads to the top of
// the next page.
void LayOutOnPages(QTextDocument& document, QPagedPaintDevice& device);

// The page, counted from 0, on which line `line` of `block` stands in the laid-out document.
int PageOf(const QTextDocument& document, const QTextBlock& block, int line);

// Prints the laid-out document on `device` page by page, each page's number at its foot.
void PrintPages(const QTextDocument& document, QPagedPaintDevice& device);

}  // namespace qta
