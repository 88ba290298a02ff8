#include <charconv>
#include <cmath>
#include <cstdint>

#include "viewer/decimal_text.h"
#include "viewer/numbers.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

// [-2^63, 2^63) in doubles.
constexpr double kInt64Limit = 9223372036854775808.0;

// Powers of ten that doubles hold exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kMaxExactPower = 22;
constexpr std::uint64_t kMaxExactInteger = std::uint64_t{1} << 53;
constexpr int kMaxDigits = 19;  // any 19 digits fit in 64 bits

// The common form of a record's numbers, digits with at most one ".", read in one step. When
// the digits make an integer that a double holds exactly and the "." stands at most 22 places
// from the end, the quotient of two exact doubles is the correctly rounded value, as
// std::from_chars gives it. Nothing for any other text; the full path then decides.
std::optional<double> ReadPlainDecimal(std::string_view text) {
  std::uint64_t digits = 0;
  int count = 0;
  int fraction = -1;  // digits after the ".", -1 while there is none
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      if (++count > kMaxDigits) return std::nullopt;
      digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
      if (fraction >= 0) ++fraction;
    } else if (c == '.' && fraction < 0) {
      fraction = 0;
    } else {
      return std::nullopt;
    }
  }
  if (count == 0 || digits > kMaxExactInteger || fraction > kMaxExactPower) return std::nullopt;
  const double whole = static_cast<double>(digits);
  return fraction > 0 ? whole / kExactPowersOfTen[fraction] : whole;
}

}  // namespace

std::optional<double> ReadReal(std::string_view text) {
  if (const std::optional<double> plain = ReadPlainDecimal(text)) return plain;
  const std::optional<NumberSyntax> number = ScanNumber(text);
  if (!number) return std::nullopt;
  const std::string_view body = number->unsigned_text;
  double value = 0;
  const auto [end, error] =
      std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
  if (end != body.data() + body.size()) return std::nullopt;
  if (error == std::errc::result_out_of_range) {
    // Beyond the range either way: a magnitude of 1 or more overflowed, a smaller one underflowed
    // to zero.
    const Decimal decimal = DecimalOf(*number);
    if (decimal.point > 0) return std::nullopt;
    value = 0;
  } else if (error != std::errc()) {
    return std::nullopt;
  }
  return number->negative ? -value : value;
}

std::optional<std::int64_t> RoundToInt64(double value) {
  const double below = std::floor(value);
  const double fraction = value - below;  // exact for every finite double
  double rounded = below;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0)) rounded = below + 1;
  if (!RoundsToInt64(rounded)) return std::nullopt;
  return static_cast<std::int64_t>(rounded);
}

std::optional<std::int32_t> WholeNumber(double value) {
  const std::optional<std::int64_t> rounded = RoundToInt64(value);
  if (!rounded) return std::nullopt;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(*rounded));
}

bool RoundsToInt64(double value) {
  // A double at or beyond 2^52 in magnitude is whole, so it rounds to itself; one inside
  // [-2^63, 2^63) thus rounds into it and no other does. NaN fails both comparisons.
  return value >= -kInt64Limit && value < kInt64Limit;
}

std::optional<double> NumericReal(std::string_view text) {
  const std::optional<double> real = ReadReal(text);
  if (!real || !RoundsToInt64(*real * 1.0)) return std::nullopt;
  return *real * 1.0;
}

void CheckNumber(Viewer& viewer) { viewer.Check_Ok = NumericReal(viewer.Check_Text) ? 1 : 0; }

double RealOf(std::string_view text) {
  const std::optional<double> real = ReadReal(text);
  if (!real) throw ConversionError("not a number: \"" + std::string(text) + "\"");
  return *real * 1.0;
}

std::int32_t WholeOf(std::string_view text) {
  const std::optional<std::int32_t> whole = WholeNumber(RealOf(text));
  if (!whole) throw ConversionError("number too large to round: \"" + std::string(text) + "\"");
  return *whole;
}

}  // namespace qta
