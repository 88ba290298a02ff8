/*
 * Generates the XML parts of a .docx package other than the form's own: content types, the package
 * and document relationships, styles, font table, settings, core and app properties, and the body.
 * DocumentXml walks the paragraphs once, handing tables to TableXml and numbering pictures in the
 * order PackageParts stores them, so picture i is media/image<i>.png and relationship rId<i>.
 * DocumentRelsXml numbers the styles, settings, font table and the frame's header and footer after
 * the pictures. DocumentXml computes the same header and footer ids, so the two must change
 * together. Only the framed case adds the header and footer content types and references.
 */
#include "report/docx/docx_parts.h"

#include <cmath>
#include <ctime>

#include "output/clock.h"
#include "report/docx/docx_form_parts.h"
#include "report/docx/docx_xml.h"
#include "report/form_looks.h"
#include "report/page_geometry.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

constexpr char kXmlDeclaration[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr char kRelationshipsNs[] = "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr char kOfficeRelationship[] =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// The leading space is included, so attributes can follow an element name directly. The value is
// escaped; the name is not.
std::string Attribute(const char* name, std::string_view value) {
  return std::string(" ") + name + "=\"" + XmlEscaped(value) + "\"";
}

// The run properties a paragraph got: font name for every script, bold, size in half-points.
std::string RunProperties(const Paragraph& paragraph) {
  std::string properties;
  // An empty font name, or a size of 0 or less, leaves that property to the style or the document
  // defaults. With nothing set, the result is an empty string, not an empty w:rPr.
  if (!paragraph.font_name.empty()) {
    properties += "<w:rFonts" + Attribute("w:ascii", paragraph.font_name) +
                  Attribute("w:hAnsi", paragraph.font_name) +
                  Attribute("w:eastAsia", paragraph.font_name) + "/>";
  }
  if (paragraph.bold) properties += "<w:b/><w:bCs/>";
  if (paragraph.font_size > 0) {
    // Converts to half-points: 12 points gives 24, and 10.5 gives 21.
    const std::string half_points = std::to_string(std::lround(paragraph.font_size * 2));
    properties += "<w:sz w:val=\"" + half_points + "\"/><w:szCs w:val=\"" + half_points + "\"/>";
  }
  return properties.empty() ? properties : "<w:rPr>" + properties + "</w:rPr>";
}

std::string ParagraphProperties(const Paragraph& paragraph, const std::string& run_properties) {
  std::string properties;
  // Body text (Normal) has an empty style id and gets no w:pStyle.
  if (const std::string style = StyleId(paragraph.style); !style.empty()) {
    properties += "<w:pStyle w:val=\"" + style + "\"/>";
  }
  // keepLines is added to keepNext, so the paragraph stays whole as well as on the page of the
  // next one.
  if (paragraph.keep_with_next) properties += "<w:keepNext/><w:keepLines/>";
  if (paragraph.page_break_before) properties += "<w:pageBreakBefore/>";
  // A picture's paragraph is centred whatever alignment it was given.
  if (paragraph.picture) {
    properties += "<w:jc w:val=\"center\"/>";  // under a centred title
  } else if (paragraph.alignment) {
    properties += "<w:jc w:val=\"" + JustificationOf(*paragraph.alignment) + "\"/>";
  }
  properties += run_properties;  // the paragraph mark's look
  return properties.empty() ? properties : "<w:pPr>" + properties + "</w:pPr>";
}

}  // namespace

std::string ContentTypesXml(bool framed) {
  // The header and footer parts enter the package only when it is framed, so their overrides are
  // written only then. The logo PNG needs no override, because the png default covers it.
  const std::string frame_parts =
      framed ? "<Override PartName=\"/word/header1.xml\" ContentType=\"application/"
               "vnd.openxmlformats-officedocument.wordprocessingml.header+xml\"/>"
               "<Override PartName=\"/word/footer1.xml\" ContentType=\"application/"
               "vnd.openxmlformats-officedocument.wordprocessingml.footer+xml\"/>"
             : "";
  // The Defaults map file extensions to types. The Overrides name the parts whose type is more
  // specific than application/xml.
  return std::string(kXmlDeclaration) +
         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         "<Default Extension=\"rels\" "
         "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
         "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
         "<Default Extension=\"png\" ContentType=\"image/png\"/>"
         "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
         "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
         "<Override PartName=\"/word/styles.xml\" ContentType=\"application/"
         "vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
         "<Override PartName=\"/word/settings.xml\" ContentType=\"application/"
         "vnd.openxmlformats-officedocument.wordprocessingml.settings+xml\"/>"
         "<Override PartName=\"/word/fontTable.xml\" ContentType=\"application/"
         "vnd.openxmlformats-officedocument.wordprocessingml.fontTable+xml\"/>"
         "<Override PartName=\"/docProps/core.xml\" "
         "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>"
         "<Override PartName=\"/docProps/app.xml\" ContentType=\"application/"
         "vnd.openxmlformats-officedocument.extended-properties+xml\"/>" +
         frame_parts + "</Types>";
}

std::string PackageRelsXml() {
  // The package-level relationships: rId1 is the main document, and rId2 and rId3 are the core and
  // app properties. These ids are local to _rels/.rels and do not clash with the document's.
  return std::string(kXmlDeclaration) + "<Relationships xmlns=\"" + kRelationshipsNs + "\">" +
         "<Relationship Id=\"rId1\" Type=\"" + kOfficeRelationship +
         "officeDocument\" Target=\"word/document.xml\"/>"
         "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/package/2006/"
         "relationships/metadata/core-properties\" Target=\"docProps/core.xml\"/>"
         "<Relationship Id=\"rId3\" Type=\"" +
         kOfficeRelationship + "extended-properties\" Target=\"docProps/app.xml\"/>" +
         "</Relationships>";
}

// The defaults of a new Chinese word-processor document: 宋体 (Times New Roman for Latin text),
// 10.5 points, no space between paragraphs. 宋体 goes by its Windows name SimSun, under which
// word processors without it (LibreOffice) know it as a Song face for Simplified Chinese and take
// one of theirs; its Chinese name they do not know and fill with a sans-serif face.
std::string StylesXml(bool form_styles) {
  return std::string(kXmlDeclaration) +
         "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
         "<w:docDefaults><w:rPrDefault><w:rPr>"
         "<w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\" w:eastAsia=\"SimSun\"/>"
         "<w:sz w:val=\"21\"/><w:szCs w:val=\"21\"/><w:lang w:val=\"en-US\" w:eastAsia=\"zh-CN\"/>"
         "</w:rPr></w:rPrDefault>"
         "<w:pPrDefault><w:pPr><w:spacing w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/>"
         "</w:pPr></w:pPrDefault></w:docDefaults>" +
         (form_styles ? FormStylesXml() : std::string()) + "</w:styles>";
}

// The fonts the report names, described so that a reader without them picks a face of the same
// kind and script: the Chinese ones with their GB2312 character set (86); as alternative names
// the faces of the program's set that its PDF draws them in (chart/render/face_set.h).
std::string FontTableXml() {
  struct Font {
    const char* name;
    const char* alternative;
    const char* panose;
    const char* charset;
    const char* family;
    const char* pitch;
  };
  // Each row becomes one w:font element carrying its alternative name, PANOSE number, character
  // set, family and pitch as escaped attributes.
  const Font fonts[] = {
      {"SimSun", "Noto Serif CJK SC", "02010600030101010101", "86", "auto", "variable"},
      {"黑体", "Noto Sans CJK SC", "02010609060101010101", "86", "modern", "fixed"},
      {"Times New Roman", "Liberation Serif", "02020603050405020304", "00", "roman", "variable"},
  };
  std::string xml =
      std::string(kXmlDeclaration) +
      "<w:fonts xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">";
  for (const Font& font : fonts) {
    xml += "<w:font" + Attribute("w:name", font.name) + ">";
    xml += "<w:altName" + Attribute("w:val", font.alternative) + "/><w:panose1" +
           Attribute("w:val", font.panose) + "/><w:charset" + Attribute("w:val", font.charset) +
           "/><w:family" + Attribute("w:val", font.family) + "/><w:pitch" +
           Attribute("w:val", font.pitch) + "/></w:font>";
  }
  return xml + "</w:fonts>";
}

// The document's settings in the present format (compatibility mode 15), so that word
// processors do not open it in a compatibility mode for older documents; full-width punctuation
// keeps its width, as in the PDF.
std::string SettingsXml() {
  return std::string(kXmlDeclaration) +
         "<w:settings xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
         "<w:zoom w:percent=\"100\"/><w:defaultTabStop w:val=\"420\"/>"
         "<w:characterSpacingControl w:val=\"doNotCompress\"/>"
         "<w:compat><w:compatSetting w:name=\"compatibilityMode\" "
         "w:uri=\"http://schemas.microsoft.com/office/word\" w:val=\"15\"/></w:compat>"
         "<w:themeFontLang w:val=\"en-US\" w:eastAsia=\"zh-CN\"/></w:settings>";
}

std::string CorePropertiesXml(std::string_view title, std::time_t created) {
  // The time goes out in UTC with a trailing Z, the W3CDTF form that xsi:type declares. The stamp
  // needs 20 characters plus the NUL, well within 32.
  const std::tm utc = UtcCalendarTime(created);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
  // The created and modified elements carry the same stamp.
  const std::string w3cdtf = std::string("xsi:type=\"dcterms:W3CDTF\">") + stamp;
  return std::string(kXmlDeclaration) +
         "<cp:coreProperties "
         "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
         "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
         "xmlns:dcterms=\"http://purl.org/dc/terms/\" "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
         "<dc:title>" +
         XmlEscaped(title) + "</dc:title><dcterms:created " + w3cdtf +
         "</dcterms:created><dcterms:modified " + w3cdtf +
         "</dcterms:modified></cp:coreProperties>";
}

std::string AppPropertiesXml() {
  // The application named in the properties is the viewer's title, escaped because it is free
  // text.
  return std::string(kXmlDeclaration) +
         "<Properties "
         "xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\">"
         "<Application>" +
         XmlEscaped(kViewerTitle) + "</Application></Properties>";
}

std::string DocumentRelsXml(int picture_count, bool framed) {
  std::string xml =
      std::string(kXmlDeclaration) + "<Relationships xmlns=\"" + kRelationshipsNs + "\">";
  for (int i = 1; i <= picture_count; ++i) {
    const std::string id = std::to_string(i);
    xml += "<Relationship Id=\"rId" + id + "\" Type=\"" + kOfficeRelationship +
           "image\" Target=\"media/image" + id + ".png\"/>";
  }
  // The styles, the settings, the font table and the page frame's header and footer take the
  // numbers after the pictures, so picture i keeps rId<i>.
  xml += "<Relationship Id=\"rId" + std::to_string(picture_count + 1) + "\" Type=\"" +
         kOfficeRelationship + "styles\" Target=\"styles.xml\"/>";
  xml += "<Relationship Id=\"rId" + std::to_string(picture_count + 2) + "\" Type=\"" +
         kOfficeRelationship + "settings\" Target=\"settings.xml\"/>";
  xml += "<Relationship Id=\"rId" + std::to_string(picture_count + 3) + "\" Type=\"" +
         kOfficeRelationship + "fontTable\" Target=\"fontTable.xml\"/>";
  // The header and footer ids, pictures + 4 and pictures + 5, are the ones DocumentXml's section
  // refers to. With 2 pictures they are rId6 and rId7, after images rId1 and rId2, styles rId3,
  // settings rId4 and font table rId5.
  if (framed) {
    xml += "<Relationship Id=\"rId" + std::to_string(picture_count + 4) + "\" Type=\"" +
           kOfficeRelationship + "header\" Target=\"header1.xml\"/>";
    xml += "<Relationship Id=\"rId" + std::to_string(picture_count + 5) + "\" Type=\"" +
           kOfficeRelationship + "footer\" Target=\"footer1.xml\"/>";
  }
  return xml + "</Relationships>";
}

std::string DocumentXml(const std::vector<Paragraph>& paragraphs, bool framed) {
  std::string xml =
      std::string(kXmlDeclaration) +
      "<w:document "
      "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
      "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
      "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
      "xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
      "<w:body>";
  // Counts pictures in the order PackageParts named them, so each picture's drawing id and
  // relationship id are both its number.
  int picture_number = 0;
  for (const Paragraph& paragraph : paragraphs) {
    // A table paragraph is written as the table alone; its text, picture and run properties are
    // not used.
    if (paragraph.table) {
      xml += TableXml(*paragraph.table, paragraph.keep_with_next);
      continue;
    }
    const std::string run_properties = RunProperties(paragraph);
    // The run properties appear twice, inside w:pPr for the paragraph mark and on the text run, so
    // the mark takes the same look as its text.
    xml += "<w:p>" + ParagraphProperties(paragraph, run_properties);
    if (paragraph.picture) {
      ++picture_number;
      xml +=
          InlinePictureXml(picture_number, picture_number, PictureExtent(paragraph.picture_size));
    } else if (!paragraph.text.empty()) {
      xml += "<w:r>" + run_properties + "<w:t xml:space=\"preserve\">" +
             XmlEscaped(paragraph.text) + "</w:t></w:r>";
    }
    xml += "</w:p>";
  }
  // A body ends with a paragraph, not with a table.
  if (!paragraphs.empty() && paragraphs.back().table) xml += "<w:p/>";
  // twips only turns an int into text; it serves the relationship ids as well as the measures.
  const auto twips = [](int value) { return std::to_string(value); };
  const int pictures = picture_number;
  // The header and footer ids are pictures + 4 and pictures + 5, the numbers DocumentRelsXml gives
  // them.
  const std::string references =
      framed ? "<w:headerReference w:type=\"default\" r:id=\"rId" + twips(pictures + 4) +
                   "\"/><w:footerReference w:type=\"default\" r:id=\"rId" + twips(pictures + 5) +
                   "\"/>"
             : "";
  // Framed pages place the header and footer kFrameDistanceTwips from the page edge; unframed
  // pages keep the fixed distances written below.
  const std::string frame_distance = framed ? twips(kFrameDistanceTwips) : "";
  // The bottom margin reuses kTopMarginTwips, and left and right share kSideMarginTwips, so the
  // text block is symmetric on the page. w:sectPr closes the body after the last paragraph.
  xml += "<w:sectPr>" + references + "<w:pgSz w:w=\"" + twips(kPageWidthTwips) + "\" w:h=\"" +
         twips(kPageHeightTwips) + "\"/><w:pgMar w:top=\"" + twips(kTopMarginTwips) +
         "\" w:right=\"" + twips(kSideMarginTwips) + "\" w:bottom=\"" + twips(kTopMarginTwips) +
         "\" w:left=\"" + twips(kSideMarginTwips) + "\" w:header=\"" +
         (framed ? frame_distance : "851") + "\" w:footer=\"" + (framed ? frame_distance : "992") +
         "\" w:gutter=\"0\"/></w:sectPr>";
  return xml + "</w:body></w:document>";
}

}  // namespace qta
