#include <algorithm>
#include <charconv>
#include <string>

#include "numbers/decimal_text.h"
#include "numbers/numbers.h"

namespace qta {
namespace {

using Int128 = __int128;

// The digits after the separator of a decimal's magnitude: `lead` zeros, then `digits` (first
// and last digit nonzero; none for a zero fraction).
struct Fraction {
  std::string_view digits;
  std::int64_t lead = 0;

  bool IsZero() const { return digits.empty(); }
  // Position (1 = tenths) of the last nonzero digit.
  std::int64_t End() const { return lead + static_cast<std::int64_t>(digits.size()); }
  int DigitAt(std::int64_t position) const {
    const std::int64_t index = position - lead - 1;
    if (index < 0 || index >= static_cast<std::int64_t>(digits.size())) return 0;
    return digits[static_cast<std::size_t>(index)] - '0';
  }
};

// A decimal split into the whole part and the fraction of its magnitude.
struct SplitDecimal {
  bool negative = false;
  Int128 whole = 0;
  Fraction fraction;
};

// Splits `decimal` (a magnitude below 10^38, which every numeric text times 10 is).
SplitDecimal Split(const Decimal& decimal) {
  SplitDecimal split;
  split.negative = decimal.negative;
  const auto size = static_cast<std::int64_t>(decimal.digits.size());
  const std::int64_t whole_digits = std::clamp<std::int64_t>(decimal.point, 0, size);
  for (std::int64_t i = 0; i < whole_digits; ++i) {
    split.whole = split.whole * 10 + (decimal.digits[static_cast<std::size_t>(i)] - '0');
  }
  for (std::int64_t i = size; i < decimal.point; ++i) split.whole *= 10;
  std::string_view fraction(decimal.digits);
  fraction.remove_prefix(static_cast<std::size_t>(whole_digits));
  const std::size_t first = fraction.find_first_not_of('0');
  if (first != std::string_view::npos) {
    split.fraction.digits = fraction.substr(first);
    split.fraction.lead =
        std::max<std::int64_t>(-decimal.point, 0) + static_cast<std::int64_t>(first);
  }
  return split;
}

int Compare(const Fraction& a, const Fraction& b) {
  if (a.IsZero() || b.IsZero()) return int{!a.IsZero()} - int{!b.IsZero()};
  if (a.lead != b.lead) return a.lead < b.lead ? 1 : -1;
  const int order = a.digits.compare(b.digits);
  return (order > 0) - (order < 0);
}

// Compares a + b with 1. The sum reaches 1 only through a carry out of the tenths, which the
// first position whose digit sum is not 9 decides.
int CompareSumWithOne(const Fraction& a, const Fraction& b) {
  if (a.IsZero() || b.IsZero() || (a.lead > 0 && b.lead > 0)) return -1;
  const std::int64_t end = std::max(a.End(), b.End());
  for (std::int64_t position = 1; position <= end; ++position) {
    const int sum = a.DigitAt(position) + b.DigitAt(position);
    if (sum == 9) continue;
    if (sum < 9) return -1;
    const bool nothing_after = position >= a.End() && position >= b.End();
    return sum == 10 && nothing_after ? 0 : 1;
  }
  return -1;
}

// Three-way comparison of two exact decimals.
int Compare(const Decimal& a, const Decimal& b) {
  const int sign_a = a.IsZero() ? 0 : (a.negative ? -1 : 1);
  const int sign_b = b.IsZero() ? 0 : (b.negative ? -1 : 1);
  if (sign_a != sign_b || sign_a == 0) return (sign_a > sign_b) - (sign_a < sign_b);
  int magnitude = 0;
  if (a.point != b.point) {
    magnitude = a.point > b.point ? 1 : -1;
  } else {
    const int order = a.digits.compare(b.digits);
    magnitude = (order > 0) - (order < 0);
  }
  return sign_a * magnitude;
}

// floor(high - low) for high >= low. With each value written as floor + f (0 <= f < 1), the
// result is the difference of the floors, less one when f(high) < f(low); a negative value's f is
// 1 minus the fraction of its magnitude.
Int128 FloorOfDifference(const Decimal& high, const Decimal& low) {
  const SplitDecimal h = Split(high);
  const SplitDecimal l = Split(low);
  const bool h_complement = h.negative && !h.fraction.IsZero();
  const bool l_complement = l.negative && !l.fraction.IsZero();
  const auto floor_of = [](const SplitDecimal& s, bool complement) {
    return s.negative ? -(s.whole + (complement ? 1 : 0)) : s.whole;
  };
  bool high_fraction_smaller = false;
  if (!h_complement && !l_complement) {
    high_fraction_smaller = Compare(h.fraction, l.fraction) < 0;
  } else if (!h_complement) {  // f(high) < 1 - f(low)
    high_fraction_smaller = CompareSumWithOne(h.fraction, l.fraction) < 0;
  } else if (!l_complement) {  // 1 - f(high) < f(low)
    high_fraction_smaller = CompareSumWithOne(h.fraction, l.fraction) > 0;
  } else {  // 1 - f(high) < 1 - f(low)
    high_fraction_smaller = Compare(h.fraction, l.fraction) > 0;
  }
  return floor_of(h, h_complement) - floor_of(l, l_complement) - (high_fraction_smaller ? 1 : 0);
}

std::string DigitsOf(Int128 value) {
  std::string text;
  do {
    text.insert(text.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
    value /= 10;
  } while (value > 0);
  return text;
}

std::optional<Decimal> NumericDecimal(std::string_view text) {
  if (!NumericReal(text)) return std::nullopt;
  return DecimalOf(*ScanNumber(text));
}

}  // namespace

std::optional<double> AccelerationChange(std::string_view before_hundredths,
                                         std::string_view after_hundredths) {
  std::optional<Decimal> before = NumericDecimal(before_hundredths);
  std::optional<Decimal> after = NumericDecimal(after_hundredths);
  if (!before || !after) return std::nullopt;
  // Thousandths of a G: floor(|after - before| x 0.01 x 1000) = floor(|10 after - 10 before|).
  for (Decimal* value : {&*before, &*after}) {
    if (!value->IsZero()) value->point += 1;
  }
  const bool after_higher = Compare(*after, *before) >= 0;
  const Int128 thousandths =
      after_higher ? FloorOfDifference(*after, *before) : FloorOfDifference(*before, *after);
  const std::string decimal = DigitsOf(thousandths) + "e-3";
  double change = 0;
  std::from_chars(decimal.data(), decimal.data() + decimal.size(), change);
  return change;
}

}  // namespace qta
