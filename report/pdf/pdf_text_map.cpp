#include "report/pdf/pdf_text_map.h"

#include <QString>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

namespace qta {
namespace {

constexpr char16_t kFirstRadical = 0x2E80;  // CJK Radicals Supplement, then Kangxi Radicals
constexpr char16_t kLastRadical = 0x2FDF;

// The unified ideograph that a radical stands for, or nothing.
std::optional<char16_t> IdeographOf(char16_t radical) {
  if (radical < kFirstRadical || radical > kLastRadical) return std::nullopt;
  const QString ideograph = QString(QChar(radical)).normalized(QString::NormalizationForm_KC);
  if (ideograph.size() != 1 || ideograph[0].unicode() == radical) return std::nullopt;
  return ideograph[0].unicode();
}

// The positions of the "<hhhh>" tokens of one line of a character map.
std::vector<std::size_t> FourDigitTokens(std::string_view line) {
  std::vector<std::size_t> tokens;
  for (std::size_t at = line.find('<'); at != std::string_view::npos; at = line.find('<', at + 1)) {
    if (at + 5 < line.size() && line[at + 5] == '>') tokens.push_back(at);
  }
  return tokens;
}

// The character drawn with the glyph the writer named `name`, or nothing where that is the name.
std::optional<char16_t> DrawnCharacter(char16_t name, const GlyphNames& names) {
  if (const auto found = names.find(name); found != names.end()) return found->second;
  return IdeographOf(name);
}

// Rewrites the target of a four-digit token at `at` as the character drawn.
void MapToken(std::string& pdf, std::size_t at, const GlyphNames& names) {
  unsigned value = 0;
  const char* digits = pdf.data() + at + 1;
  const auto [end, error] = std::from_chars(digits, digits + 4, value, 16);
  if (error != std::errc() || end != digits + 4) return;
  if (const std::optional<char16_t> drawn = DrawnCharacter(static_cast<char16_t>(value), names)) {
    char hex[5];
    std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(*drawn));
    pdf.replace(at + 1, 4, hex, 4);
  }
}

// The character map in pdf[begin, end): the targets in its bfchar and bfrange lines.
void MapCharacterMap(std::string& pdf, std::size_t begin, std::size_t end,
                     const GlyphNames& names) {
  enum class Section { None, Chars, Ranges } section = Section::None;
  for (std::size_t line_start = begin; line_start < end;) {
    std::size_t line_end = pdf.find('\n', line_start);
    if (line_end == std::string::npos || line_end > end) line_end = end;
    const std::string_view line(pdf.data() + line_start, line_end - line_start);
    if (line.ends_with("beginbfchar")) {
      section = Section::Chars;
    } else if (line.ends_with("beginbfrange")) {
      section = Section::Ranges;
    } else if (line.starts_with("end")) {
      section = Section::None;
    } else if (section != Section::None) {
      const std::vector<std::size_t> tokens = FourDigitTokens(line);
      // bfchar: <glyph> <target>; bfrange: <first> <last> [<target> ...] or <first> <last>
      // <target>, the latter a run of targets, rewritten only for a single glyph.
      const bool array = line.find('[') != std::string_view::npos;
      const bool single =
          tokens.size() == 3 && line.substr(tokens[0], 6) == line.substr(tokens[1], 6);
      const std::size_t first_target = section == Section::Chars ? 1 : 2;
      if (section == Section::Chars || array || single) {
        for (std::size_t t = first_target; t < tokens.size(); ++t) {
          MapToken(pdf, line_start + tokens[t], names);
        }
      }
    }
    line_start = line_end + 1;
  }
}

}  // namespace

void NameGlyphsAsDrawn(std::string& pdf, const GlyphNames& names) {
  const std::string_view reference = "/ToUnicode ";
  std::vector<std::string> objects;
  for (std::size_t at = pdf.find(reference); at != std::string::npos;
       at = pdf.find(reference, at + 1)) {
    const std::size_t number = at + reference.size();
    objects.push_back(pdf.substr(number, pdf.find(' ', number) - number));
  }
  for (const std::string& object : objects) {
    const std::string header = "\n" + object + " 0 obj\n<< /Length ";
    const std::size_t found = pdf.find(header);
    if (found == std::string::npos) continue;
    std::size_t length = 0;
    const char* digits = pdf.data() + found + header.size();
    const auto [after, error] = std::from_chars(digits, pdf.data() + pdf.size(), length);
    const std::string_view opening = " >>\nstream\n";
    const std::size_t stream = static_cast<std::size_t>(after - pdf.data());
    if (error != std::errc() || pdf.compare(stream, opening.size(), opening) != 0 ||
        stream + opening.size() + length > pdf.size()) {
      continue;
    }
    MapCharacterMap(pdf, stream + opening.size(), stream + opening.size() + length, names);
  }
}

}  // namespace qta
