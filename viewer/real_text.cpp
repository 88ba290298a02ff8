#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string_view>

#include "viewer/numbers.h"

namespace qta {
namespace {

// The significant digits of `value` rounded to 15 places, without trailing zeros, and the power of
// ten of the first of them.
struct RoundedDigits {
  std::string digits;
  int exponent = 0;
};

constexpr std::size_t kSignificantDigits = 15;

// The digits and the exponent of to_chars' scientific form "d.ddde+XX" of |value|.
RoundedDigits ScientificDigits(double value, std::optional<int> precision) {
  std::array<char, 32> buffer{};
  char* const first = buffer.data();
  char* const last = first + buffer.size();
  const std::to_chars_result result =
      precision
          ? std::to_chars(first, last, std::abs(value), std::chars_format::scientific, *precision)
          : std::to_chars(first, last, std::abs(value), std::chars_format::scientific);
  const std::string_view text(first, static_cast<std::size_t>(result.ptr - first));
  const std::size_t e = text.find('e');
  RoundedDigits rounded;
  rounded.digits.push_back(text[0]);
  if (e > 1) rounded.digits.append(text.substr(2, e - 2));
  rounded.digits.erase(rounded.digits.find_last_not_of('0') + 1);
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                  rounded.exponent);
  return rounded;
}

// The shortest digits that read back to a normal double lie within half a unit in its last place,
// less than 1.2E-16 of the value, while a step of 15 significant digits is more than 1E-15 of it:
// where those digits are at most 15, they are the value's 15-digit rounding too. Only values
// that need 16 or 17 digits, and subnormal ones, are rounded by the slower way.
RoundedDigits RoundTo15Digits(double value) {
  if (std::abs(value) >= std::numeric_limits<double>::min()) {
    RoundedDigits shortest = ScientificDigits(value, std::nullopt);
    if (shortest.digits.size() <= kSignificantDigits) return shortest;
  }
  return ScientificDigits(value, kSignificantDigits - 1);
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
