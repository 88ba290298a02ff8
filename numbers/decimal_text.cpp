/*
 * Checks number text against the reading rule and splits it into views of its parts, then turns
 * those parts into an exact decimal with no leading or trailing zeros. DecimalOf relies on the
 * parts that a successful ScanNumber filled; those views point into the scanned text.
 */
#include "numbers/decimal_text.h"

#include <algorithm>

namespace qta {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Takes the leading digits off `text`.
std::string_view TakeDigits(std::string_view& text) {
  const auto end = std::find_if_not(text.begin(), text.end(), IsDigit);
  const std::string_view digits = text.substr(0, static_cast<std::size_t>(end - text.begin()));
  text.remove_prefix(digits.size());
  return digits;
}

std::int64_t SaturatedExponent(std::string_view digits, bool negative) {
  std::int64_t value = 0;
  for (const char c : digits) {
    // Once the value reaches a tenth of the limit, any further digit takes it to the limit or past
    // it, so it sticks there; min covers the last step, so a huge exponent saturates instead of
    // overflowing.
    value = value >= kExponentLimit / 10 ? kExponentLimit
                                         : std::min(value * 10 + (c - '0'), kExponentLimit);
  }
  return negative ? -value : value;
}

}  // namespace

std::optional<NumberSyntax> ScanNumber(std::string_view text) {
  std::string_view rest = TrimBlanks(text);
  NumberSyntax number;
  if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
    number.negative = rest.front() == '-';
    rest.remove_prefix(1);
  }
  number.unsigned_text = rest;
  number.whole = TakeDigits(rest);
  if (!rest.empty() && rest.front() == '.') {
    rest.remove_prefix(1);
    number.fraction = TakeDigits(rest);
  }
  // An empty text or a lone "." is no number, while "5." and ".5" are.
  if (number.whole.empty() && number.fraction.empty()) return std::nullopt;
  if (!rest.empty() && (rest.front() == 'E' || rest.front() == 'e')) {
    rest.remove_prefix(1);
    bool negative_exponent = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
      negative_exponent = rest.front() == '-';
      rest.remove_prefix(1);
    }
    const std::string_view exponent = TakeDigits(rest);
    if (exponent.empty()) return std::nullopt;
    number.exponent = SaturatedExponent(exponent, negative_exponent);
  }
  if (!rest.empty()) return std::nullopt;
  return number;
}

Decimal DecimalOf(const NumberSyntax& number) {
  Decimal decimal;
  decimal.negative = number.negative;
  decimal.digits.reserve(number.whole.size() + number.fraction.size());
  decimal.digits.append(number.whole).append(number.fraction);
  // For example, "12.5e1" gives digits "125" and point 2 + 1 = 3, that is 0.125 x 10^3 = 125.
  decimal.point = static_cast<std::int64_t>(number.whole.size()) + number.exponent;
  const std::size_t first = decimal.digits.find_first_not_of('0');
  if (first == std::string::npos) {
    decimal.digits.clear();
    decimal.point = 0;
    return decimal;
  }
  // Trailing zeros are cut first, so the index `first` still points at the first nonzero digit.
  decimal.digits.erase(decimal.digits.find_last_not_of('0') + 1);
  decimal.digits.erase(0, first);
  // Dropping k leading zeros moves the point left by k: "0.05" has digits "005" and point 1, which
  // leaves "5" with point -1.
  decimal.point -= static_cast<std::int64_t>(first);
  return decimal;
}

}  // namespace qta
