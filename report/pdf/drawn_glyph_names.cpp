#include "report/pdf/drawn_glyph_names.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace qta {
namespace {

// The lowest code point of the basic plane that a face maps to each of its glyphs, as Qt's PDF
// writer names them.
class LowestCodePoints {
 public:
  explicit LowestCodePoints(const QRawFont& font) {
    std::vector<QChar> characters;
    characters.reserve(0x10000);
    for (char32_t c = 0; c < 0x10000; ++c) {
      const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
      characters.push_back(QChar(static_cast<char16_t>(surrogate ? 0 : c)));
    }
    std::vector<quint32> glyphs(characters.size());
    int count = static_cast<int>(glyphs.size());
    if (!font.glyphIndexesForChars(characters.data(), static_cast<int>(characters.size()),
                                   glyphs.data(), &count)) {
      return;
    }
    // Glyph numbers of the fonts Qt writes into a PDF fit in 16 bits.
    lowest_.assign(0x10000, kNone);
    for (int c = count - 1; c >= 0; --c) {
      if (glyphs[c] < lowest_.size()) lowest_[glyphs[c]] = characters[c].unicode();
    }
  }

  std::optional<char16_t> Of(quint32 glyph) const {
    if (glyph >= lowest_.size() || lowest_[glyph] == kNone) return std::nullopt;
    return static_cast<char16_t>(lowest_[glyph]);
  }

 private:
  static constexpr char32_t kNone = 0x10000;
  std::vector<char32_t> lowest_;
};

// The faces met so far with their lowest code points, computed once for each.
class Faces {
 public:
  const LowestCodePoints& Of(const QRawFont& font) {
    for (const auto& [known, points] : faces_) {
      if (known == font) return points;
    }
    return faces_.emplace_back(font, LowestCodePoints(font)).second;
  }

 private:
  std::vector<std::pair<QRawFont, LowestCodePoints>> faces_;
};

}  // namespace

GlyphNames DrawnGlyphNames(const std::vector<const QTextLayout*>& layouts) {
  Faces faces;
  std::set<char16_t> drawn;
  std::map<char16_t, std::set<char16_t>> names;  // each name with the characters it would name
  for (const QTextLayout* layout : layouts) {
    const QString text = layout->text();
    for (int i = 0; i < text.size(); ++i) {
      const char16_t c = text[i].unicode();
      if (text[i].isSurrogate()) continue;
      drawn.insert(c);
      for (const QGlyphRun& run : layout->glyphRuns(i, 1)) {
        const LowestCodePoints& lowest = faces.Of(run.rawFont());
        for (const quint32 glyph : run.glyphIndexes()) {
          const std::optional<char16_t> name = lowest.Of(glyph);
          if (name && *name != c) names[*name].insert(c);
        }
      }
    }
  }
  GlyphNames result;
  for (const auto& [name, characters] : names) {
    if (characters.size() == 1 && !drawn.contains(name)) result.emplace(name, *characters.begin());
  }
  return result;
}

}  // namespace qta
