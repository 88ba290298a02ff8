#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace qta {

// The error of converting a text that is not a number (a caller that skipped the numeric test)
// or a real too large to round: what() for whoever looks into it, `reason` for the operator, in
// Chinese. The Open command's general failure path takes it.
class ConversionError : public std::runtime_error {
 public:
  ConversionError(const std::string& what, std::string reason)
      : std::runtime_error(what), reason(std::move(reason)) {}
  std::string reason;
};

// The reading rule: blanks (spaces, tabs) around the number, an optional sign, digits with at most
// one "." and an optional exponent ("E" or "e", optional sign, digits). "." is the decimal
// separator whatever the locale. Anything else, and a value beyond the range of a double, is no
// real; a value too small for a double reads as the nearest one (denormal or zero).
std::optional<double> ReadReal(std::string_view text);

// The rounding rule: to the nearest integer, halves to the even neighbour, as a 64-bit signed
// integer; nothing when the rounded value does not fit in 64 bits.
std::optional<std::int64_t> RoundToInt64(double value);

// Whether RoundToInt64 succeeds for `value`, without rounding it.
bool RoundsToInt64(double value);

// The whole number handed on: the low 32 bits of the rounded 64-bit value.
std::optional<std::int32_t> WholeNumber(double value);

// The numeric test of a text: the real it reads as (multiplied by 1.0, as the conversion gives
// it) when it reads as a real and that real rounds; nothing otherwise.
std::optional<double> NumericReal(std::string_view text);
// The same into `real`, for the loops over a record's lines: false when the text is not numeric.
bool NumericRealInto(std::string_view text, double& real);

// The conversions of a text that passed the numeric test. Both throw ConversionError otherwise.
double RealOf(std::string_view text);
std::int32_t WholeOf(std::string_view text);

// The general real format: shortest form with at most 15 significant digits, no trailing zeros,
// "." as separator, exponent form only below 0.00001 or with more than 15 integer digits (as
// "1E-6", "-2.25E-7", "1.5E20": the mantissa, "E", the exponent without "+" or leading zeros).
std::string RealText(double value);
// RealText written at `out`, which has room for kRealTextSize characters; returns its end.
inline constexpr std::size_t kRealTextSize = 32;
char* WriteRealText(double value, char* out);
// Plain decimal digits with a leading "-" when negative.
std::string IntText(std::int64_t value);

// The acceleration change of two numeric texts in hundredths of a G (the resonance acceleration
// lines): |after - before| x 0.01 G computed exactly from their decimal digits, cut toward zero to
// whole thousandths of a G, returned as the double nearest to that decimal. Nothing when a text
// does not pass the numeric test.
std::optional<double> AccelerationChange(std::string_view before_hundredths,
                                         std::string_view after_hundredths);

}  // namespace qta
