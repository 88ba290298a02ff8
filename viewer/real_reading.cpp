#include <charconv>
#include <cmath>

#include "viewer/decimal_text.h"
#include "viewer/numbers.h"
#include "viewer/viewer.h"

namespace qta {

std::optional<double> ReadReal(std::string_view text) {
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
  // [-2^63, 2^63) in doubles; NaN fails both comparisons.
  constexpr double kLimit = 9223372036854775808.0;
  if (!(rounded >= -kLimit && rounded < kLimit)) return std::nullopt;
  return static_cast<std::int64_t>(rounded);
}

std::optional<std::int32_t> WholeNumber(double value) {
  const std::optional<std::int64_t> rounded = RoundToInt64(value);
  if (!rounded) return std::nullopt;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(*rounded));
}

std::optional<double> NumericReal(std::string_view text) {
  const std::optional<double> real = ReadReal(text);
  if (!real || !RoundToInt64(*real * 1.0)) return std::nullopt;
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
