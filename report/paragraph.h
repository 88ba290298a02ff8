#pragma once

#include <optional>
#include <string>

#include "report/document.h"
#include "report/png_size.h"

namespace qta {

// One paragraph of a report as its writers lay it out: a text, or a picture that took the text's
// place, with the looks the report gave it.
struct Paragraph {
  std::string text;
  std::string font_name;  // empty: the document's default font
  double font_size = 0;   // points; 0: the default size
  std::optional<Alignment> alignment;
  bool keep_with_next = false;
  std::optional<std::string> picture;  // PNG bytes
  PixelSize picture_size;
};

}  // namespace qta
