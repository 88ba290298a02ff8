#pragma once

#include <optional>
#include <string>

#include "report/document.h"
#include "report/png_size.h"

namespace qta {

// One paragraph of a report as its writers lay it out: a text, or a chart's picture that took the
// text's place, with the looks the report gave it.
struct Paragraph {
  std::string text;
  std::string font_name;  // empty: the document's default font
  double font_size = 0;   // points; 0: the default size
  std::optional<Alignment> alignment;
  bool bold = false;
  bool keep_with_next = false;
  // The chart's picture as the writer drew it: PNG bytes for the .docx, a recorded drawing for
  // the PDF.
  std::optional<std::string> picture;
  // The chart's size in its own pixels, which the page sizes the picture by (at 96 dpi within the
  // text width), whatever the picture's resolution.
  PixelSize picture_size;
};

}  // namespace qta
