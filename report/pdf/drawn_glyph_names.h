#pragma once

#include <vector>

#include "report/pdf/pdf_text_map.h"

class QTextLayout;

namespace qta {

// The glyph names a PDF of the laid-out texts needs corrected: for each character drawn, the
// lowest code point of its glyph in the face that draws it, where that is another code point,
// with the character. A name that two different characters drawn would take, or that is itself
// a character drawn, is left out: no name can tell those apart.
GlyphNames DrawnGlyphNames(const std::vector<const QTextLayout*>& layouts);

}  // namespace qta
