#pragma once

#include <map>
#include <string>

namespace qta {

// Qt's PDF writer names each glyph of a font, in the PDF's character maps, by the lowest code
// point that the font gives that glyph. Where several characters share a glyph, copying or
// searching the PDF then gives a look-alike of what was drawn: a Kangxi radical or a CJK radical
// supplement character for many ideographs of the Chinese faces (U+2F29 "⼩" for U+5C0F "小"),
// U+301C WAVE DASH for U+FF5E FULLWIDTH TILDE.

// Code points the writer names glyphs by, each with the character drawn with that glyph.
using GlyphNames = std::map<char16_t, char16_t>;

// Renames the glyphs in the PDF's character maps, in place (every byte offset stays as it was):
// a name in `names` becomes the character drawn, any other radical the unified ideograph it
// stands for.
void NameGlyphsAsDrawn(std::string& pdf, const GlyphNames& names);

}  // namespace qta
