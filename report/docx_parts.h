#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/document.h"
#include "report/png_size.h"

namespace qta {

// One paragraph of a .docx document: a text, or a picture that took the text's place.
struct DocxParagraph {
  std::string text;
  std::string font_name;  // empty: the document's default font
  double font_size = 0;   // points; 0: the default size
  std::optional<Alignment> alignment;
  bool keep_with_next = false;         // on the same page as the next paragraph
  std::optional<std::string> picture;  // PNG bytes
  PixelSize picture_size;
};

// Page geometry: A4 with 2.54 cm top and bottom and 3.17 cm side margins, in twentieths of a point.
inline constexpr int kPageWidthTwips = 11906;
inline constexpr int kPageHeightTwips = 16838;
inline constexpr int kSideMarginTwips = 1800;
inline constexpr int kTopMarginTwips = 1440;
inline constexpr std::int64_t kEmuPerTwip = 635;
inline constexpr std::int64_t kEmuPerPixel = 9525;  // at 96 dpi
inline constexpr std::int64_t kTextWidthEmu =
    (kPageWidthTwips - 2 * kSideMarginTwips) * kEmuPerTwip;

struct Extent {
  std::int64_t cx = 0;
  std::int64_t cy = 0;
};

// The size of a picture on the page in EMU: its pixels at 96 dpi, scaled down in proportion to
// the text width when wider.
Extent PictureExtent(PixelSize size);

// The text as XML character data or attribute value: markup characters escaped, characters that
// XML does not allow and invalid UTF-8 replaced by U+FFFD.
std::string XmlEscaped(std::string_view utf8);

// The parts of the package. Pictures are numbered from 1 in paragraph order: picture i is
// word/media/image<i>.png with the relationship rId<i>.
std::string ContentTypesXml();
std::string PackageRelsXml();
std::string StylesXml();
std::string DocumentRelsXml(int picture_count);
std::string DocumentXml(const std::vector<DocxParagraph>& paragraphs);

}  // namespace qta
