/*
 * Checks UTF-8 one sequence at a time, passing over runs of eight ASCII bytes with a single mask
 * test. Utf8SequenceAt judges each multibyte sequence from its lead byte, narrowing the second
 * byte's range to shut out overlong forms, surrogates and values beyond U+10FFFF.
 */
#include "system/utf8_check.h"

#include <cstdint>
#include <cstring>

namespace qta {
namespace {

// The top bit of each of eight bytes; any of them set means the word holds a non-ASCII byte.
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

std::size_t Utf8SequenceAt(const unsigned char* p, const unsigned char* end) {
  const unsigned char lead = *p;
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;  // allowed range of the second byte
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // no overlong forms
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  // Too few bytes left, or a second byte outside its range, rejects the sequence; after lead 0xE0
  // only 0xA0 to 0xBF pass, so E0 80 80, an overlong form, returns 0.
  if (static_cast<std::size_t>(end - p) < length || p[1] < low || p[1] > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (!IsContinuation(p[i])) return 0;
  }
  return length;
}

bool IsValidUtf8(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = p + bytes.size();
  while (p < end) {
    // Runs of ASCII, eight bytes at a time.
    if (end - p >= 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, p, 8);
      if ((word & kHighBits) == 0) {
        p += 8;
        continue;
      }
    }
    const std::size_t length = Utf8SequenceAt(p, end);
    if (length == 0) return false;
    p += length;
  }
  return true;
}

}  // namespace qta
