#include <charconv>
#include <cmath>
#include <cstdint>

#include "numbers/decimal_text.h"
#include "numbers/numbers.h"
#include "numbers/plain_decimal.h"

namespace qta {
namespace {

// [-2^63, 2^63) in doubles.
constexpr double kInt64Limit = 9223372036854775808.0;

// The reading rule into `value`, false for a text that is no real. A double in and a flag out,
// not an optional, on the path every line of a record takes.
bool ReadRealInto(std::string_view text, double& value) {
  if (ReadPlainDecimal(text, value)) return true;
  const std::optional<NumberSyntax> number = ScanNumber(text);
  if (!number) return false;
  const std::string_view body = number->unsigned_text;
  const auto [end, error] =
      std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
  if (end != body.data() + body.size()) return false;
  if (error == std::errc::result_out_of_range) {
    // Beyond the range either way: a magnitude of 1 or more overflowed, a smaller one underflowed
    // to zero.
    const Decimal decimal = DecimalOf(*number);
    if (decimal.point > 0) return false;
    value = 0;
  } else if (error != std::errc()) {
    return false;
  }
  if (number->negative) value = -value;
  return true;
}

}  // namespace

std::optional<double> ReadReal(std::string_view text) {
  double value = 0;
  if (!ReadRealInto(text, value)) return std::nullopt;
  return value;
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

bool NumericRealInto(std::string_view text, double& real) {
  double read = 0;
  if (!ReadRealInto(text, read) || !RoundsToInt64(read * 1.0)) return false;
  real = read * 1.0;
  return true;
}

std::optional<double> NumericReal(std::string_view text) {
  double real = 0;
  if (!NumericRealInto(text, real)) return std::nullopt;
  return real;
}

double RealOf(std::string_view text) {
  const std::optional<double> real = ReadReal(text);
  if (!real) {
    throw ConversionError("not a number: \"" + std::string(text) + "\"",
                          "“" + std::string(text) + "”不是数字");
  }
  return *real * 1.0;
}

std::int32_t WholeOf(std::string_view text) {
  const std::optional<std::int32_t> whole = WholeNumber(RealOf(text));
  if (!whole) {
    throw ConversionError("number too large to round: \"" + std::string(text) + "\"",
                          "“" + std::string(text) + "”数值过大，无法取整");
  }
  return *whole;
}

}  // namespace qta
