#pragma once

#include <string>

#include "report/document_blocks.h"

namespace qta {

// The parts of a .docx that only the test-report form uses: paragraph styles, tables and the
// frame of every page. The header's logo is word/media/logo.png, related to the header as rId1.

// The style's identifier in styles.xml; empty for body text, which has no style of its own.
std::string StyleId(ParagraphStyle style);
// The definitions of the styles, for styles.xml: the body text, the title, the headings (with
// their outline levels, so that word processors show the outline) and the caption.
std::string FormStylesXml();
// The word for an alignment in w:jc: "left", "center", "right".
std::string JustificationOf(Alignment alignment);
// The table as a w:tbl element across the text width; `keep_with_next` keeps all of it on the
// page of the next paragraph.
std::string TableXml(const Table& table, bool keep_with_next = false);
// word/header1.xml: logo, lab name and contact lines, and the report number, over a rule, then a
// gap of kHeaderGapTwips.
std::string HeaderXml(const PageFrame& frame);
// word/_rels/header1.xml.rels: the logo.
std::string HeaderRelsXml();
// word/footer1.xml: "第 x 页 共 y 页" with the page number and the number of pages as fields.
std::string FooterXml();

}  // namespace qta
