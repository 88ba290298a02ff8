/*
 * Generates the WordprocessingML pieces of the test-report form as strings: paragraph styles for
 * styles.xml, tables for the body, and the header and footer parts of the page frame. Small
 * helpers build runs, cells, borders and grids. TableXml and HeaderXml stack these into w:tbl
 * elements, whose w:tblGrid columns the cells' spans must add up to. Sizes come in as points and
 * go out in the unit each element counts: half-points for type, eighths of a point for borders,
 * twips for widths and heights. Each text goes through XmlEscaped before it is placed.
 */
#include "report/docx/docx_form_parts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "report/docx/docx_xml.h"
#include "report/form_looks.h"

namespace qta {
namespace {

constexpr char kXmlDeclaration[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr char kPartNamespaces[] =
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
    "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
    "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
    "xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"";
// The header's logo is a drawing of its own part; its number stays clear of the body's pictures.
constexpr int kLogoDrawing = 10000;

std::string Number(long long value) { return std::to_string(value); }

std::string HalfPoints(double points) { return Number(std::lround(points * 2)); }

// The same face is named for Latin (ascii, hAnsi) and East Asian text, so the Chinese and Latin
// characters of a run share it.
std::string Fonts(const char* font) {
  const std::string name = XmlEscaped(font);
  return "<w:rFonts w:ascii=\"" + name + "\" w:hAnsi=\"" + name + "\" w:eastAsia=\"" + name +
         "\"/>";
}

std::string Size(double points) {
  return "<w:sz w:val=\"" + HalfPoints(points) + "\"/><w:szCs w:val=\"" + HalfPoints(points) +
         "\"/>";
}

// A run of text with its font (nullptr: the default) and size (0: the default).
std::string Run(const std::string& text, const char* font = nullptr, double size = 0) {
  // Only what differs from the default is written. With neither a font nor a size, the run has no
  // w:rPr at all.
  std::string properties = (font != nullptr ? Fonts(font) : "") + (size > 0 ? Size(size) : "");
  if (!properties.empty()) properties = "<w:rPr>" + properties + "</w:rPr>";
  // xml:space="preserve" keeps leading and trailing spaces, such as the one at the end of
  // kPageNumberBefore, which XML whitespace handling would drop.
  return "<w:r>" + properties + "<w:t xml:space=\"preserve\">" + XmlEscaped(text) + "</w:t></w:r>";
}

// A cell's paragraph properties: its alignment, and whether it stays on the page of the next.
std::string CellParagraphProperties(Alignment alignment, bool keep_with_next) {
  std::string properties = keep_with_next ? "<w:keepNext/>" : "";
  // Left is the default justification, so it writes no w:jc. With neither property, the cell's
  // paragraph gets no w:pPr.
  if (alignment != Alignment::Left)
    properties += "<w:jc w:val=\"" + JustificationOf(alignment) + "\"/>";
  return properties.empty() ? properties : "<w:pPr>" + properties + "</w:pPr>";
}

std::string Border(const char* side, bool ruled) {
  // A border's w:sz counts eighths of a point, so kRuleWidth, in points, is scaled by 8 and
  // rounded: 0.75 gives 6. An unruled side is written as w:val="nil".
  return std::string("<w:") + side +
         (ruled ? " w:val=\"single\" w:sz=\"" + Number(std::lround(kRuleWidth * 8)) +
                      "\" w:space=\"0\" w:color=\"000000\"/>"
                : " w:val=\"nil\"/>");
}

std::string CellMargins() {
  return "<w:tblCellMar><w:top w:w=\"" + Number(kCellTopMarginTwips) +
         "\" w:type=\"dxa\"/><w:left w:w=\"" + Number(kCellSideMarginTwips) +
         "\" w:type=\"dxa\"/><w:bottom w:w=\"" + Number(kCellTopMarginTwips) +
         "\" w:type=\"dxa\"/><w:right w:w=\"" + Number(kCellSideMarginTwips) +
         "\" w:type=\"dxa\"/></w:tblCellMar>";
}

std::string Grid(const std::vector<int>& widths) {
  std::string grid = "<w:tblGrid>";
  // One w:gridCol is written for each column, and cells address these columns through w:gridSpan,
  // so these widths and the cells' spans must agree.
  for (const int width : widths) grid += "<w:gridCol w:w=\"" + Number(width) + "\"/>";
  return grid + "</w:tblGrid>";
}

// A cell `width` twips wide holding the paragraphs, with its column span and shade, and where
// given its place in a run of cells merged downwards ("restart", "continue").
std::string Cell(int width, int span, bool shaded, const std::string& paragraphs,
                 const char* merged = nullptr) {
  // Six upper-case, zero-padded hex digits plus the terminating NUL: a value of 0x00FF00 prints as
  // 00FF00.
  char shade[7];
  std::snprintf(shade, sizeof shade, "%06X", kLabelShade);
  // Every cell centres its content vertically. gridSpan is written only for spans over 1, and
  // vMerge only when `merged` is given.
  return "<w:tc><w:tcPr><w:tcW w:w=\"" + Number(width) + "\" w:type=\"dxa\"/>" +
         (span > 1 ? "<w:gridSpan w:val=\"" + Number(span) + "\"/>" : "") +
         (merged != nullptr ? std::string("<w:vMerge w:val=\"") + merged + "\"/>" : "") +
         (shaded ? std::string("<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"") + shade + "\"/>"
                 : "") +
         "<w:vAlign w:val=\"center\"/></w:tcPr>" + paragraphs + "</w:tc>";
}

std::string StyleXml(const char* id, const char* name, const StyleLook& look) {
  std::string paragraph;
  // keepLines is added to keepNext so that the paragraph itself does not break across pages
  // either.
  if (look.keep_with_next) paragraph += "<w:keepNext/><w:keepLines/>";
  paragraph += "<w:spacing w:before=\"" + Number(look.space_before) + "\" w:after=\"" +
               Number(look.space_after) + "\"/>";
  if (look.centred) paragraph += "<w:jc w:val=\"center\"/>";
  // A negative outline level leaves the style out of the outline.
  if (look.outline_level >= 0) {
    paragraph += "<w:outlineLvl w:val=\"" + Number(look.outline_level) + "\"/>";
  }
  const std::string run = (look.font != nullptr ? Fonts(look.font) : "") + Size(look.size);
  // Every form style derives from Normal and hands over to Normal for the paragraph that follows
  // it.
  return std::string("<w:style w:type=\"paragraph\" w:styleId=\"") + id + "\"><w:name w:val=\"" +
         name +
         "\"/><w:basedOn w:val=\"Normal\"/><w:next w:val=\"Normal\"/><w:qFormat/>"
         "<w:pPr>" +
         paragraph + "</w:pPr><w:rPr>" + run + "</w:rPr></w:style>";
}

}  // namespace

std::string StyleId(ParagraphStyle style) {
  switch (style) {
    case ParagraphStyle::Title:
      return "Title";
    case ParagraphStyle::Heading1:
      return "Heading1";
    case ParagraphStyle::Heading2:
      return "Heading2";
    case ParagraphStyle::Caption:
      return "Caption";
    case ParagraphStyle::Normal:
      break;
  }
  // Normal gets no id, so callers write no w:pStyle and the paragraph takes the default style.
  return {};
}

std::string FormStylesXml() {
  return "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\">"
         "<w:name w:val=\"Normal\"/><w:qFormat/></w:style>" +
         StyleXml("Title", "Title", LookOf(ParagraphStyle::Title)) +
         StyleXml("Heading1", "heading 1", LookOf(ParagraphStyle::Heading1)) +
         StyleXml("Heading2", "heading 2", LookOf(ParagraphStyle::Heading2)) +
         StyleXml("Caption", "caption", LookOf(ParagraphStyle::Caption));
}

std::string JustificationOf(Alignment alignment) {
  switch (alignment) {
    case Alignment::Centred:
      return "center";
    case Alignment::Right:
      return "right";
    case Alignment::Left:
      break;
  }
  return "left";
}

std::string TableXml(const Table& table, bool keep_with_next) {
  // Gives the twips of each grid column from the table's weights. A cell's width below is the sum
  // of the columns it spans.
  const std::vector<int> widths = ColumnWidths(table);
  std::string borders = "<w:tblBorders>";
  for (const char* side : {"top", "left", "bottom", "right", "insideH", "insideV"}) {
    borders += Border(side, table.ruled);
  }
  borders += "</w:tblBorders>";
  // The fixed layout keeps the given widths instead of fitting columns to their text. The table is
  // centred on the full text width.
  std::string xml = "<w:tbl><w:tblPr><w:tblW w:w=\"" + Number(kTextWidthTwips) +
                    "\" w:type=\"dxa\"/><w:jc w:val=\"center\"/>" + borders +
                    "<w:tblLayout w:type=\"fixed\"/>" + CellMargins() + "</w:tblPr>" + Grid(widths);
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    const TableRow& row = table.rows[r];
    // A header row repeats on every page and stays with the first row below it; a table kept
    // with the next paragraph keeps every row with the next.
    const bool header = r < static_cast<std::size_t>(std::max(table.header_rows, 0));
    // std::max counts a negative header_rows as none. cantSplit on every row keeps each row whole
    // on one page.
    xml += "<w:tr><w:trPr><w:cantSplit/>";
    if (header) xml += "<w:tblHeader/>";
    // The minimum height goes out in twips with an atLeast rule, so longer text still grows the
    // row: 18 points at 20 twips a point gives 360.
    if (row.min_height > 0) {
      xml += "<w:trHeight w:val=\"" + Number(std::lround(row.min_height * kTwipsPerPoint)) +
             "\" w:hRule=\"atLeast\"/>";
    }
    xml += "</w:trPr>";
    std::size_t column = 0;
    for (const TableCell& cell : row.cells) {
      int width = 0;
      // `column` advances across the row, so widths is read in the order the cells lie. This
      // relies on the spans adding up to the column count.
      for (int c = 0; c < cell.span; ++c) width += widths[column++];
      xml += Cell(width, cell.span, cell.label,
                  "<w:p>" + CellParagraphProperties(cell.alignment, header || keep_with_next) +
                      Run(cell.text) + "</w:p>");
    }
    xml += "</w:tr>";
  }
  return xml + "</w:tbl>";
}

std::string HeaderXml(const PageFrame& frame) {
  // Two rows: the lab's name and the report number, then the contact line under both; the logo
  // at their left spans the two.
  std::vector<int> widths;
  std::string first_row;
  std::string second_row;
  // The middle column takes what the number column, and below it the logo column, leave of the
  // text width.
  int middle = kTextWidthTwips - kNumberColumnTwips;
  if (!frame.logo_png.empty()) {
    const Extent logo = LogoExtent(frame.logo_size);
    // The logo's extent is in EMU, and dividing by kEmuPerTwip gives twips, to which a gap is
    // added. At 635 EMU a twip, a logo 952500 EMU wide takes 1500 twips plus kLogoGapTwips.
    const int logo_width = static_cast<int>(logo.cx / kEmuPerTwip) + kLogoGapTwips;
    widths.push_back(logo_width);
    middle -= logo_width;
    // The logo cell starts a vertical merge that the second row continues, so one cell covers both
    // rows. The continuing cell still needs its empty paragraph.
    first_row += Cell(logo_width, 1, false,
                      "<w:p>" + InlinePictureXml(kLogoDrawing, 1, logo) + "</w:p>", "restart");
    second_row += Cell(logo_width, 1, false, "<w:p/>", "continue");
  }
  widths.push_back(middle);
  widths.push_back(kNumberColumnTwips);
  first_row +=
      Cell(middle, 1, false, "<w:p>" + Run(frame.lab_name, kFrameFont, kLabNameSize) + "</w:p>");
  first_row += Cell(kNumberColumnTwips, 1, false,
                    "<w:p><w:pPr><w:jc w:val=\"right\"/></w:pPr>" +
                        Run(frame.report_number, nullptr, kReportNumberSize) + "</w:p>");
  std::string contact;
  for (const std::string& line : frame.contact) {
    contact += "<w:p>" + Run(line, nullptr, kContactSize) + "</w:p>";
  }
  // The contact cell spans two grid columns, the middle one and the number column. A frame without
  // contact lines still gets one empty paragraph, since every cell needs one.
  second_row += Cell(middle + kNumberColumnTwips, 2, false, contact.empty() ? "<w:p/>" : contact);
  std::string borders = "<w:tblBorders>";
  for (const char* side : {"top", "left", "right", "insideH", "insideV"}) {
    borders += Border(side, false);
  }
  // Only the bottom edge is ruled, which draws the line under the header.
  borders += Border("bottom", true) + "</w:tblBorders>";
  return std::string(kXmlDeclaration) + "<w:hdr " + kPartNamespaces +
         "><w:tbl><w:tblPr><w:tblW w:w=\"" + Number(kTextWidthTwips) + "\" w:type=\"dxa\"/>" +
         borders +
         "<w:tblLayout w:type=\"fixed\"/><w:tblCellMar><w:left w:w=\"0\" w:type=\"dxa\"/>"
         "<w:right w:w=\"0\" w:type=\"dxa\"/></w:tblCellMar></w:tblPr>" +
         Grid(widths) + "<w:tr>" + first_row + "</w:tr><w:tr>" + second_row +
         "</w:tr></w:tbl>"
         // A header ends with a paragraph; this one is the gap between the rule and a text that
         // the header pushes down.
         "<w:p><w:pPr><w:spacing w:after=\"0\" w:line=\"" +
         Number(kHeaderGapTwips) +
         "\" w:lineRule=\"exact\"/></w:pPr></w:p>"
         "</w:hdr>";
}

std::string HeaderRelsXml() {
  return std::string(kXmlDeclaration) +
         "<Relationships "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\" "
         "Target=\"media/logo.png\"/></Relationships>";
}

std::string FooterXml() {
  // A simple field whose instruction the word processor evaluates. The run inside, "1", is the
  // text shown until the field is updated.
  const auto field = [](const char* instruction) {
    return std::string("<w:fldSimple w:instr=\" ") + instruction + " \">" +
           Run("1", nullptr, kPageNumberSize) + "</w:fldSimple>";
  };
  return std::string(kXmlDeclaration) + "<w:ftr " + kPartNamespaces +
         "><w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr>" +
         Run(kPageNumberBefore, nullptr, kPageNumberSize) + field("PAGE") +
         Run(kPageNumberBetween, nullptr, kPageNumberSize) + field("NUMPAGES") +
         Run(kPageNumberAfter, nullptr, kPageNumberSize) + "</w:p></w:ftr>";
}

}  // namespace qta
