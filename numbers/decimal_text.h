#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qta {

// A number written by the reading rule, taken apart without converting it.
struct NumberSyntax {
  bool negative = false;
  // The digits before and after the ".", either possibly empty (not both).
  std::string_view whole;
  std::string_view fraction;
  // The mantissa and exponent as written, without blanks and sign: what std::from_chars reads.
  std::string_view unsigned_text;
  // The written exponent, saturated at +-kExponentLimit.
  std::int64_t exponent = 0;
};

// Far beyond any digit position of a text that fits in memory, so a saturated exponent never moves
// a digit past a digit of another number.
inline constexpr std::int64_t kExponentLimit = 1'000'000'000'000'000'000;

// Checks the reading rule's grammar: blanks (space, tab) around, an optional sign, digits with at
// most one ".", an optional exponent "E"/"e" with optional sign and digits.
std::optional<NumberSyntax> ScanNumber(std::string_view text);

// An exact decimal: (-1)^negative x 0.digits x 10^point. The digits have no leading or trailing
// zeros; zero has no digits.
struct Decimal {
  bool negative = false;
  std::string digits;
  std::int64_t point = 0;

  bool IsZero() const { return digits.empty(); }
};

Decimal DecimalOf(const NumberSyntax& number);

}  // namespace qta
