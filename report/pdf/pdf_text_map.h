#pragma once

#include <string>

namespace qta {

// Qt's PDF writer maps each glyph of a font back to the first character that the font gives it.
// For many ideographs of the Chinese fonts that is a Kangxi radical or a CJK radical supplement
// character (U+2F29 "⼩" for U+5C0F "小"), so text copied or searched in the PDF holds look-alikes.
// Maps those glyphs to the unified ideographs in the PDF's character maps, in place: every byte
// offset stays as it was.
void MapRadicalsToIdeographs(std::string& pdf);

}  // namespace qta
