/*
 * Produces the XML text pieces that the .docx parts are built from: text made fit for XML
 * character data and attribute values, and the run that places a PNG picture inline. XmlEscaped
 * decodes UTF-8 through Qt into code points, escapes the five markup characters, swaps anything
 * outside XML's allowed characters for U+FFFD and encodes the rest back to UTF-8 with AppendUtf8.
 */
#include "report/docx/docx_xml.h"

#include <QList>
#include <QString>

namespace qta {
namespace {

// The character ranges XML 1.0 allows; the surrogate block U+D800–U+DFFF and U+FFFE/U+FFFF fall
// outside, so AppendUtf8 is never given them.
bool AllowedInXml(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
         (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// UTF-8 in one to four bytes: U+00E9 gives C3 A9, and U+4E2D gives E4 B8 AD.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string InlinePictureXml(int number, int relationship, Extent extent) {
  const std::string id = std::to_string(number);
  const std::string cx = std::to_string(extent.cx);
  const std::string cy = std::to_string(extent.cy);
  // The same cx and cy go into both wp:extent and a:ext, and the same number names both the
  // drawing and the picture, so the run's size and the picture's agree.
  return "<w:r><w:drawing><wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\">"
         "<wp:extent cx=\"" +
         cx + "\" cy=\"" + cy +
         "\"/>"
         "<wp:docPr id=\"" +
         id + "\" name=\"Picture " + id +
         "\"/>"
         "<wp:cNvGraphicFramePr><a:graphicFrameLocks noChangeAspect=\"1\"/></wp:cNvGraphicFramePr>"
         "<a:graphic><a:graphicData "
         "uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
         "<pic:pic><pic:nvPicPr><pic:cNvPr id=\"" +
         id + "\" name=\"image" + id +
         ".png\"/>"
         "<pic:cNvPicPr/></pic:nvPicPr>"
         "<pic:blipFill><a:blip r:embed=\"rId" +
         std::to_string(relationship) +
         "\"/><a:stretch><a:fillRect/></a:stretch>"
         "</pic:blipFill>"
         "<pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"" +
         cx + "\" cy=\"" + cy +
         "\"/>"
         "</a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr>"
         "</pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r>";
}

std::string XmlEscaped(std::string_view utf8) {
  // The decoder replaces every invalid UTF-8 sequence by U+FFFD.
  const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  std::string escaped;
  // The input length is a lower bound for the output, since escapes and replacements only lengthen
  // the text.
  escaped.reserve(utf8.size());
  for (const char32_t c : text.toUcs4()) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&apos;";
        break;
      default:
        AppendUtf8(escaped, AllowedInXml(c) ? c : U'\uFFFD');
    }
  }
  return escaped;
}

}  // namespace qta
