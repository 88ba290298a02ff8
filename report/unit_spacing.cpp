#include "report/unit_spacing.h"

namespace qta {
namespace {

constexpr char kNoBreakSpace[] = "\xC2\xA0";
constexpr char32_t kFirstCjk = 0x2E80;

bool IsAsciiLetter(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The code point that starts at text[at] (a lead byte of UTF-8 or ASCII), 0 for anything else.
char32_t CodePointAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) {
    return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u;
  };
  const unsigned lead = byte(at);
  if (lead < 0x80) return lead;
  if (lead >= 0xE0 && lead < 0xF0) {
    return ((lead & 0x0Fu) << 12) | ((byte(at + 1) & 0x3Fu) << 6) | (byte(at + 2) & 0x3Fu);
  }
  if (lead >= 0xF0) return kFirstCjk;  // beyond the basic plane: ideographs and the like
  return 0;
}

}  // namespace

bool JoinsNumberToUnit(char32_t before, char32_t after) {
  return before >= '0' && before <= '9' && (IsAsciiLetter(after) || after >= kFirstCjk);
}

std::string WithUnitsKeptToNumbers(std::string_view utf8) {
  std::string text;
  text.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if (utf8[i] == ' ' && i > 0 &&
        JoinsNumberToUnit(static_cast<unsigned char>(utf8[i - 1]), CodePointAt(utf8, i + 1))) {
      text += kNoBreakSpace;
    } else {
      text += utf8[i];
    }
  }
  return text;
}

}  // namespace qta
