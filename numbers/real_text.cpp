#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

#include "numbers/numbers.h"

namespace qta {
namespace {

constexpr int kSignificantDigits = 15;

// The significant digits of a value's magnitude, without trailing zeros, and the power of ten of
// the first of them.
struct Digits {
  std::array<char, 24> digit;
  int count = 0;
  int exponent = 0;
};

// The digits of a number as to_chars writes it: plain ("-2000.0060000000001") or with an
// exponent ("1e-07", "4.94065645841247e-324").
Digits DigitsOf(std::string_view text) {
  Digits digits;
  int before_point = -1;  // digits before the point; all of them where there is none
  int leading_zeros = 0;
  std::size_t at = text.starts_with('-') ? 1 : 0;
  for (; at < text.size() && text[at] != 'e'; ++at) {
    if (text[at] == '.') {
      before_point = digits.count + leading_zeros;
    } else if (text[at] == '0' && digits.count == 0) {
      ++leading_zeros;
    } else {
      digits.digit[static_cast<std::size_t>(digits.count++)] = text[at];
    }
  }
  if (before_point < 0) before_point = digits.count + leading_zeros;
  int power = 0;
  if (at < text.size()) {
    std::from_chars(text.data() + at + (text[at + 1] == '+' ? 2 : 1), text.data() + text.size(),
                    power);
  }
  digits.exponent = before_point - leading_zeros - 1 + power;
  while (digits.count > 1 && digits.digit[static_cast<std::size_t>(digits.count - 1)] == '0') {
    --digits.count;
  }
  return digits;
}

// Rounds the shortest digits that read back to a normal double (more than 15 of them) to 15,
// half up. They lie within half a unit in the last place of the value, and no 15-digit tie lies
// strictly between them and the value (having fewer digits, the tie would have been the shortest),
// so their rounding is the value's own, unless they are that tie themselves: 16 digits ending in
// 5, where the value's side of it is not known. False there.
bool RoundShortestTo15(Digits& digits) {
  const char next = digits.digit[kSignificantDigits];
  if (next == '5' && digits.count == kSignificantDigits + 1) return false;
  digits.count = kSignificantDigits;
  if (next >= '5') {
    int i = kSignificantDigits - 1;
    for (; i >= 0 && digits.digit[static_cast<std::size_t>(i)] == '9'; --i) {
      digits.digit[static_cast<std::size_t>(i)] = '0';
    }
    if (i >= 0) {
      ++digits.digit[static_cast<std::size_t>(i)];
    } else {  // 9.99...9 became 10.00...0
      digits.digit[0] = '1';
      ++digits.exponent;
    }
  }
  while (digits.count > 1 && digits.digit[static_cast<std::size_t>(digits.count - 1)] == '0') {
    --digits.count;
  }
  return true;
}

// The digits of `value` rounded to 15 places, from its shortest form `shortest` where that serves
// (see RoundShortestTo15), else from the value itself: ties, and subnormal values, whose shortest
// digits are fewer than their precision.
Digits RoundTo15Digits(double value, std::string_view shortest) {
  if (std::abs(value) >= std::numeric_limits<double>::min()) {
    Digits digits = DigitsOf(shortest);
    if (digits.count <= kSignificantDigits || RoundShortestTo15(digits)) return digits;
  }
  std::array<char, 40> text;
  const auto result = std::to_chars(text.data(), text.data() + text.size(), value,
                                    std::chars_format::scientific, kSignificantDigits - 1);
  return DigitsOf(std::string_view(text.data(), result.ptr));
}

// Exact powers of ten as doubles: 10^0 to 10^22.
constexpr std::array<double, 23> kPowersOfTen = [] {
  std::array<double, 23> powers{};
  double power = 1;
  for (double& p : powers) {
    p = power;
    power *= 10;
  }
  return powers;
}();

// The place of a magnitude's first digit, from 10^-5 on: floor(e * log10 2) for its binary
// exponent e (1233 / 4096 is log10 2 closely enough for these e), or one more.
int DecimalExponent(double magnitude) {
  const int binary =
      static_cast<int>((std::bit_cast<std::uint64_t>(magnitude) >> 52) & 0x7FF) - 1023;
  int exponent = (binary * 1233) >> 12;
  const int next = exponent + 1;
  if (magnitude >= (next >= 0 ? kPowersOfTen[static_cast<std::size_t>(next)]
                              : 1 / kPowersOfTen[static_cast<std::size_t>(-next)])) {
    exponent = next;
  }
  return exponent;
}

char* WriteText(char* out, std::string_view text) {
  for (const char c : text) *out++ = c;
  return out;
}

char* WriteChars(char* out, char c, int count) {
  for (int i = 0; i < count; ++i) *out++ = c;
  return out;
}

// Writes the 16 decimal digits of `value` (below 10^16), leading zeros included, split in halves
// and quarters first so that the divisions do not wait on each other.
void PutSixteenDigits(char* out, std::uint64_t value) {
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  const auto high = static_cast<std::uint32_t>(value / 100'000'000);
  const auto low = static_cast<std::uint32_t>(value % 100'000'000);
  const std::uint32_t quarters[] = {high / 10'000, high % 10'000, low / 10'000, low % 10'000};
  for (const std::uint32_t quarter : quarters) {
    std::memcpy(out, kPairs + 2 * (quarter / 100), 2);
    std::memcpy(out + 2, kPairs + 2 * (quarter % 100), 2);
    out += 4;
  }
}

// Drops the trailing zeros of `digits`, `count` digits long, by constant divisions.
void DropTrailingZeros(std::uint64_t& digits, int& count) {
  if (digits % 100'000'000 == 0) {
    digits /= 100'000'000;
    count -= 8;
  }
  if (digits % 10'000 == 0) {
    digits /= 10'000;
    count -= 4;
  }
  if (digits % 100 == 0) {
    digits /= 100;
    count -= 2;
  }
  if (digits % 10 == 0) {
    digits /= 10;
    count -= 1;
  }
}

static_assert(std::endian::native == std::endian::little, "digit characters stored lowest first");

// The 8 decimal digit characters of `value` (below 10^8) in one word, the first in the lowest
// byte: halves of four digits, quarters of two, then single digits, each step on all at once.
std::uint64_t EightDigits(std::uint32_t value) {
  std::uint64_t word = value / 10'000 | std::uint64_t{value % 10'000} << 32;
  const std::uint64_t hundreds = ((word * 10'486) >> 20) & 0x0000'007F'0000'007F;  // x / 100
  word = hundreds | (word - hundreds * 100) << 16;
  const std::uint64_t tens = ((word * 103) >> 10) & 0x000F'000F'000F'000F;  // x / 10
  word = tens | (word - tens * 10) << 8;
  return word + 0x3030'3030'3030'3030;
}

// Writes a plain number of at most 8 significant `digits` (`count` of them, the last not 0)
// whose first stands at 10^`exponent`, from words: each store writes 8 bytes, the bytes beyond
// the number's end within the room of kRealTextSize.
char* WriteShortDigits(char* out, std::uint64_t digits, int count, int exponent) {
  constexpr std::uint64_t kZeros = 0x3030'3030'3030'3030;
  // The digits in the lowest `count` bytes, "0"s above them.
  const std::uint64_t text = EightDigits(static_cast<std::uint32_t>(digits)) >> (8 * (8 - count)) |
                             (count < 8 ? kZeros << (8 * count) : 0);
  if (exponent < 0) {  // "0.", the zeros after the point, the digits
    std::memcpy(out, "0.000000", 8);
    out += 1 - exponent;
    std::memcpy(out, &text, 8);
    return out + count;
  }
  const int before_point = exponent + 1;
  std::memcpy(out, &text, 8);
  if (count <= before_point) {  // a whole number: zeros after the digits
    std::memcpy(out + 8, &kZeros, 8);
    return out + before_point;
  }
  out[before_point] = '.';
  const std::uint64_t decimals = text >> (8 * before_point);
  std::memcpy(out + before_point + 1, &decimals, 8);
  return out + count + 1;
}

// Writes the 15-digit rounding of a value whose magnitude is written without an exponent (10^-5
// to below 10^15), found by one multiplication: the magnitude times 10^k, with k putting 15 digits
// before the point, is within 1/16 of the exact product (a double below 2^50 is exact to 1/8).
// Away from the middle between two whole numbers that rounds as the exact product does. Near it,
// and where the first digit's place was taken one too high (10^-k as a double may lie below
// 10^-k), it writes nothing and returns null.
char* WritePlainQuickly(double value, char* out) {
  const double magnitude = std::abs(value);
  if (!(magnitude >= 1e-5 && magnitude < 1e15)) return nullptr;
  int exponent = DecimalExponent(magnitude);
  const double scaled = magnitude * kPowersOfTen[static_cast<std::size_t>(14 - exponent)];
  if (scaled < 1e14) return nullptr;
  auto digits = static_cast<std::uint64_t>(scaled);  // its whole part
  const double fraction = scaled - static_cast<double>(digits);
  if (std::abs(fraction - 0.5) < 0.125) return nullptr;
  digits += fraction > 0.5 ? 1 : 0;
  if (digits == 1'000'000'000'000'000) {  // 9.99...9|6 became 10.00...0
    if (exponent == 14) return nullptr;
    digits /= 10;
    ++exponent;
  }
  int count = kSignificantDigits;
  DropTrailingZeros(digits, count);
  if (value < 0) *out++ = '-';
  if (count <= 8) return WriteShortDigits(out, digits, count, exponent);
  std::array<char, 16> sixteen;
  PutSixteenDigits(sixteen.data(), digits);
  const char* const text = sixteen.data() + 16 - count;

  if (exponent < 0) {
    out = WriteChars(WriteText(out, "0."), '0', -exponent - 1);
    return WriteText(out, std::string_view(text, static_cast<std::size_t>(count)));
  }
  const int before_point = exponent + 1;
  if (count <= before_point) {
    out = WriteText(out, std::string_view(text, static_cast<std::size_t>(count)));
    return WriteChars(out, '0', before_point - count);
  }
  out = WriteText(out, std::string_view(text, static_cast<std::size_t>(before_point)));
  *out++ = '.';
  return WriteText(
      out, std::string_view(text + before_point, static_cast<std::size_t>(count - before_point)));
}

char* WriteDigits(char* out, const Digits& digits, int from, int to) {
  for (int i = from; i < to; ++i) *out++ = digits.digit[static_cast<std::size_t>(i)];
  return out;
}

// The general real format of the digits.
char* WriteDigitsOf(char* out, bool negative, const Digits& digits) {
  const int count = digits.count;
  const int exponent = digits.exponent;
  if (negative) *out++ = '-';
  if (exponent < -5 || exponent >= 15) {
    *out++ = digits.digit[0];
    if (count > 1) *out++ = '.';
    out = WriteDigits(out, digits, 1, count);
    *out++ = 'E';
    return std::to_chars(out, out + 8, exponent).ptr;
  }
  if (exponent < 0) {
    out = WriteChars(WriteText(out, "0."), '0', -exponent - 1);
    return WriteDigits(out, digits, 0, count);
  }
  const int whole = exponent + 1;
  if (count <= whole) return WriteChars(WriteDigits(out, digits, 0, count), '0', whole - count);
  out = WriteDigits(out, digits, 0, whole);
  *out++ = '.';
  return WriteDigits(out, digits, whole, count);
}

}  // namespace

char* WriteRealText(double value, char* out) {
  if (value == 0) return WriteText(out, "0");  // negative zero included
  if (std::isnan(value)) return WriteText(out, "NAN");
  if (std::isinf(value)) return WriteText(out, value < 0 ? "-INF" : "INF");
  if (char* const end = WritePlainQuickly(value, out)) return end;
  // Values near a tie, and those beyond the plain range, from to_chars' shortest form: a plain
  // decimal of at most 15 digits is the value's 15-digit rounding as it is (see
  // RoundShortestTo15), any other is rounded from its digits.
  const char* const end = std::to_chars(out, out + kRealTextSize, value).ptr;
  int digits = 0;
  bool exponent = false;
  for (const char* c = out; c != end; ++c) {
    digits += *c >= '0' && *c <= '9';
    exponent = exponent || *c == 'e';
  }
  if (!exponent && digits <= kSignificantDigits) return const_cast<char*>(end);
  const Digits rounded = RoundTo15Digits(value, std::string_view(out, end));
  return WriteDigitsOf(out, value < 0, rounded);
}

std::string RealText(double value) {
  std::array<char, kRealTextSize> text;
  return std::string(text.data(), WriteRealText(value, text.data()));
}

std::string IntText(std::int64_t value) {
  std::array<char, 24> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

}  // namespace qta
