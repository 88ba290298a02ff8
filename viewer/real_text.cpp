#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "viewer/numbers.h"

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

char* WriteText(char* out, std::string_view text) {
  for (const char c : text) *out++ = c;
  return out;
}

char* WriteChars(char* out, char c, int count) {
  for (int i = 0; i < count; ++i) *out++ = c;
  return out;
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
  // Most values come out of to_chars' shortest form as they are: plain decimals of at most 15
  // digits, which are the value's 15-digit rounding (see RoundShortestTo15) and lie between
  // 0.00001 and 10^15, where the general real format writes no exponent either.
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
