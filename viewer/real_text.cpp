#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "viewer/numbers.h"

namespace qta {
namespace {

// The significant digits of `value` rounded to 15 places, without trailing zeros, and the power of
// ten of the first of them.
struct RoundedDigits {
  std::string digits;
  int exponent = 0;
};

RoundedDigits RoundTo15Digits(double value) {
  std::array<char, 32> buffer{};
  // d.dddddddddddddde+XX: 15 significant digits, correctly rounded.
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::abs(value),
                                    std::chars_format::scientific, 14);
  const std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
  const std::size_t e = text.find('e');
  RoundedDigits rounded;
  rounded.digits.push_back(text[0]);
  rounded.digits.append(text.substr(2, e - 2));
  rounded.digits.erase(rounded.digits.find_last_not_of('0') + 1);
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                  rounded.exponent);
  return rounded;
}

}  // namespace

std::string RealText(double value) {
  if (value == 0) return "0";  // negative zero included
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  const RoundedDigits rounded = RoundTo15Digits(value);
  const std::string& digits = rounded.digits;
  const int exponent = rounded.exponent;
  std::string text = value < 0 ? "-" : "";
  if (exponent < -5 || exponent >= 15) {
    text += digits[0];
    if (digits.size() > 1) text.append(".").append(digits, 1);
    text += 'E';
    text += std::to_string(exponent);
  } else if (exponent < 0) {
    text.append("0.").append(static_cast<std::size_t>(-exponent - 1), '0').append(digits);
  } else {
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= whole) {
      text.append(digits).append(whole - digits.size(), '0');
    } else {
      text.append(digits, 0, whole).append(".").append(digits, whole);
    }
  }
  return text;
}

std::string IntText(std::int64_t value) {
  std::array<char, 24> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

}  // namespace qta
