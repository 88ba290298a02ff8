#include "chart/render/face_set.h"

#include <QFontInfo>
#include <QRawFont>
#include <map>
#include <mutex>
#include <tuple>
#include <vector>

namespace qta {
namespace {

constexpr char32_t kReplacementMark = 0xFFFD;

// The faces that draw a font's families, in turn: each family that Qt finds at the font's
// weight and style, kept for the program's run.
std::vector<QRawFont> FacesOf(const QFont& font) {
  static std::mutex mutex;
  static std::map<std::tuple<QString, int, int>, QRawFont> known;
  const std::lock_guard lock(mutex);
  std::vector<QRawFont> faces;
  for (const QString& family : font.families()) {
    const auto key =
        std::make_tuple(family, static_cast<int>(font.weight()), static_cast<int>(font.style()));
    auto found = known.find(key);
    if (found == known.end()) {
      QFont alone(family);
      alone.setWeight(font.weight());
      alone.setStyle(font.style());
      alone.setStyleStrategy(QFont::NoFontMerging);
      // A family Qt does not find is not drawn with; another face stands in for it.
      const QRawFont face =
          QFontInfo(alone).family() == family ? QRawFont::fromFont(alone) : QRawFont();
      found = known.emplace(key, face).first;
    }
    if (found->second.isValid()) faces.push_back(found->second);
  }
  return faces;
}

bool AnyDraws(const std::vector<QRawFont>& faces, char32_t c) {
  for (const QRawFont& face : faces) {
    if (face.supportsCharacter(c)) return true;
  }
  return false;
}

// Characters that lay out a text without a glyph of their own.
bool IsControl(char32_t c) {
  switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
      return true;
    default:
      return false;
  }
}

}  // namespace

QString DrawableText(const QString& text, const QFont& font) {
  const std::vector<QRawFont> faces = FacesOf(font);
  const char32_t mark = AnyDraws(faces, kReplacementMark) ? kReplacementMark : U'?';
  QString drawable;
  drawable.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    char32_t c = text[i].unicode();
    if (QChar::isSurrogate(c)) {
      const bool pair =
          QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate();
      c = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : kReplacementMark;
      if (pair) ++i;
    }
    if (IsControl(c) && !QChar::requiresSurrogates(c)) {
      drawable += QChar(static_cast<char16_t>(c));
    } else {
      drawable += QChar(static_cast<char16_t>(c < 0x10000 && AnyDraws(faces, c) ? c : mark));
    }
  }
  return drawable;
}

}  // namespace qta
