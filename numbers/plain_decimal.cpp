#include "numbers/plain_decimal.h"

#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace qta {
namespace {

static_assert(std::endian::native == std::endian::little,
              "a text's first byte is taken as the lowest of a word");

constexpr std::uint64_t kEveryByte = 0x0101010101010101ULL;
constexpr std::uint64_t kTopBits = kEveryByte * 0x80;
constexpr std::uint64_t kLowBits = kEveryByte * 0x7F;
constexpr std::uint64_t kZeroDigits = kEveryByte * '0';

// Powers of ten that doubles hold exactly.
constexpr double kExactPowersOfTen[] = {1e0, 1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7, 1e8,
                                        1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16};
constexpr std::uint64_t kPowersOfTen[] = {1,      10,      100,      1000,     10000,
                                          100000, 1000000, 10000000, 100000000};
constexpr std::uint64_t kMaxExactInteger = std::uint64_t{1} << 53;
// Texts this long are read in two words.
constexpr std::size_t kWordsSize = 16;
// No text of the form this long has a value beyond a double's range, nor one too small for it.
constexpr std::size_t kMaxSize = 20;

// The top bit set in each byte of `word` that equals `c`.
std::uint64_t BytesEqualTo(std::uint64_t word, unsigned char c) {
  const std::uint64_t t = word ^ (kEveryByte * c);
  return ~(((t & kLowBits) + kLowBits) | t | kLowBits);
}

// The top bit set in each byte of `word` that is no digit.
std::uint64_t NonDigits(std::uint64_t word) {
  const std::uint64_t t = word ^ kZeroDigits;  // 0 to 9 for the digits only
  return (((t & kLowBits) + kEveryByte * (0x80 - 10)) | t) & kTopBits;
}

// The bytes from `count` on, of eight.
std::uint64_t BytesFrom(std::size_t count) {
  return count >= 8 ? 0 : ~std::uint64_t{0} << (8 * count);
}

// The first `size` (at most 16) bytes of a text in two words, zero beyond; every load stays
// within the text.
void Load(const char* text, std::size_t size, std::uint64_t& low, std::uint64_t& high) {
  low = 0;
  high = 0;
  if (size >= 8) {
    std::memcpy(&low, text, 8);
    if (size > 8) {
      std::memcpy(&high, text + size - 8, 8);
      high >>= 8 * (kWordsSize - size);
    }
  } else if (size >= 4) {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    std::memcpy(&first, text, 4);
    std::memcpy(&last, text + size - 4, 4);
    low = first | std::uint64_t{last} << (8 * (size - 4));
  } else {
    for (std::size_t i = 0; i < size; ++i) {
      low |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
    }
  }
}

// Takes byte `at` out of the two words, moving the bytes after it one place down.
void RemoveByte(std::size_t at, std::uint64_t& low, std::uint64_t& high) {
  if (at < 8) {
    const std::uint64_t before = ~BytesFrom(at);
    low = (low & before) | ((low >> 8) & ~before) | (high << 56);
    high >>= 8;
  } else {
    const std::uint64_t before = ~BytesFrom(at - 8);
    high = (high & before) | ((high >> 8) & ~before);
  }
}

// The number written by the first `count` (1 to 8) digit bytes of `word`, the first the most
// significant: eight digits at once, after zeros put in front.
std::uint64_t DigitsValue(std::uint64_t word, std::size_t count) {
  if (count < 8) word = word << (8 * (8 - count)) | kZeroDigits >> (8 * count);
  word -= kZeroDigits;
  word = word * 10 + (word >> 8);  // pairs of digits
  word = ((word & 0x000000FF000000FF) * (100 + (1000000ULL << 32)) +
          ((word >> 16) & 0x000000FF000000FF) * (1 + (10000ULL << 32))) >>
         32;
  return word & 0xFFFFFFFF;
}

void FromChars(std::string_view text, double& value) {
  std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
}

// A longer text of the form is checked by std::from_chars itself: in its fixed format it takes
// digits with at most one "." after an optional "-", and reads "inf" and "nan"; the first byte
// rules those out.
bool ReadLongPlainDecimal(std::string_view text, double& value) {
  if (text.size() > kMaxSize || (text[0] != '.' && (text[0] < '0' || text[0] > '9'))) {
    return false;
  }
  double read = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), read, std::chars_format::fixed);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  value = read;
  return true;
}

}  // namespace

// A text of at most 16 bytes is checked and read in two words: its digits and its "." found at
// once, the "." taken out, eight digits made a number at a time. When the digits make an integer
// that a double holds exactly, the quotient of two exact doubles is the correctly rounded value,
// as std::from_chars gives it; std::from_chars reads the other texts of this form, which need no
// further check.
bool ReadPlainDecimal(std::string_view text, double& value) {
  const std::size_t size = text.size();
  if (size > kWordsSize) return ReadLongPlainDecimal(text, value);
  std::uint64_t low = 0;
  std::uint64_t high = 0;
  Load(text.data(), size, low, high);
  const std::uint64_t low_points = BytesEqualTo(low, '.');
  const std::uint64_t high_points = BytesEqualTo(high, '.');
  // Clearing the lowest bit of a word leaves any second "." in it.
  const bool two_points = (low_points & (low_points - 1)) != 0 ||
                          (high_points & (high_points - 1)) != 0 ||
                          (low_points != 0 && high_points != 0);
  const std::size_t points = (low_points | high_points) != 0 ? 1 : 0;
  // Beyond the text, every byte is zero and so no digit; within it, only the "." may be none.
  if (two_points || points == size ||
      (NonDigits(low) & ~low_points) != (kTopBits & BytesFrom(size)) ||
      (NonDigits(high) & ~high_points) != (kTopBits & BytesFrom(size > 8 ? size - 8 : 0))) {
    return false;
  }
  std::size_t fraction = 0;  // digits after the "."
  if (points == 1) {
    const std::size_t at = low_points != 0
                               ? static_cast<std::size_t>(std::countr_zero(low_points)) / 8
                               : 8 + static_cast<std::size_t>(std::countr_zero(high_points)) / 8;
    fraction = size - at - 1;
    RemoveByte(at, low, high);
  }
  const std::size_t count = size - points;
  const std::uint64_t digits =
      count <= 8 ? DigitsValue(low, count)
                 : DigitsValue(low, 8) * kPowersOfTen[count - 8] + DigitsValue(high, count - 8);
  if (digits > kMaxExactInteger) {
    FromChars(text, value);
  } else {
    const double whole = static_cast<double>(digits);
    value = fraction > 0 ? whole / kExactPowersOfTen[fraction] : whole;
  }
  return true;
}

}  // namespace qta
