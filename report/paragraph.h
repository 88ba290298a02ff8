#pragma once

#include <optional>
#include <string>

#include "report/document.h"
#include "report/png_size.h"

namespace qta {

// One paragraph of a report as its writers lay it out: a text, a picture that took the text's
// place, or a table, with the looks the report gave it.
struct Paragraph {
  std::string text;
  std::string font_name;  // empty: the document's default font
  double font_size = 0;   // points; 0: the default size
  std::optional<Alignment> alignment;
  bool keep_with_next = false;
  bool page_break_before = false;
  std::optional<std::string> picture;  // PNG bytes
  PixelSize picture_size;
  ParagraphStyle style = ParagraphStyle::Normal;
  std::optional<Table> table;
};

}  // namespace qta
