// The reading rule's one-step path for plain decimals, proven against std::from_chars, and the
// range check of the numeric test against the rounding it stands for.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "numbers/numbers.h"
#include "numbers/plain_decimal.h"

namespace qta {
namespace {

// Digits with at most one "." and at least one digit.
bool IsPlainForm(const std::string& text) {
  // Counts the points. The second test asks for some character other than a point, and the third
  // makes that character a digit, so "", "." and ".." are not plain while ".5" and "5." are.
  const auto points = std::count(text.begin(), text.end(), '.');
  return points <= 1 && static_cast<std::size_t>(points) < text.size() &&
         text.find_first_not_of("0123456789.") == std::string::npos;
}

// The value starts at -1, which no plain form can give. A rejected text that still wrote into it
// fails the check below. Returning nullopt on rejection lets results compare directly with the
// table's optional values.
std::optional<double> Plain(const std::string& text) {
  double value = -1;
  if (ReadPlainDecimal(text, value)) return value;
  EXPECT_EQ(value, -1) << text;  // left as it was
  return std::nullopt;
}

// The reference reader. It checks that the whole text was consumed, so a text that from_chars
// reads only in part is reported instead of being silently compared.
double FromChars(const std::string& text) {
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_EQ(result.ptr, text.data() + text.size()) << text;
  return value;
}

// Each accepted case is also read by ReadReal, so the one-step path and the full reader must give
// the same double. Rejected cases cover signs, exponents, surrounding blanks, a carriage return,
// an embedded NUL (kept by the explicit length of 4) and texts over 20 bytes.
TEST(PlainDecimal, ReadsTheCommonFormsAndLeavesTheRestToTheFullPath) {
  const struct {
    std::string text;
    std::optional<double> value;
  } cases[] = {
      {"2000", 2000},
      {"2000.006", 2000.006},
      {"100.37", 100.37},
      {"0", 0},
      {"007", 7},
      {".5", 0.5},
      {"5.", 5},
      {"0.1", 0.1},
      {"9007199254740993", 9007199254740993.0},         // above 2^53: rounded by from_chars
      {"2005.9999999999998", 2005.9999999999998},       // 17 digits
      {"1234567890123456789.", 1234567890123456789.0},  // 20 bytes
      {"123456789012345678901", std::nullopt},          // 21: the full path
      {"", std::nullopt},
      {".", std::nullopt},
      {"1.2.3", std::nullopt},
      {" 2000", std::nullopt},
      {"2000 ", std::nullopt},
      {"-12", std::nullopt},
      {"+12", std::nullopt},
      {"2.5E3", std::nullopt},
      {"12abc", std::nullopt},
      {"1\r", std::nullopt},
      {std::string("12\0"
                   "3",
                   4),
       std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Plain(c.text), c.value) << c.text;
    if (c.value) {
      EXPECT_EQ(ReadReal(c.text), c.value) << c.text;
    }
  }
}

TEST(PlainDecimal, AgreesWithFromCharsOnRandomTexts) {
  std::mt19937 random(20240613);
  // Only the first ten characters are digits, so `% 10` below picks a digit. The rest bring in
  // blanks, signs, exponent letters and separators.
  const std::string alphabet = "0123456789.0123456789 -+eE/:x";
  for (int i = 0; i < 100000; ++i) {
    // Lengths run from 0 to 22, so texts fall on both sides of the 20-byte limit.
    std::string text(random() % 23, '0');
    for (char& c : text) {
      // Mostly digits, now and then a "." or another character.
      const unsigned pick = random() % 100;
      // About 90% digits, 7% points and 3% any character of the alphabet (which may itself be a
      // digit or point).
      c = pick < 90   ? alphabet[random() % 10]
          : pick < 97 ? '.'
                      : alphabet[random() % alphabet.size()];
    }
    const std::optional<double> plain = Plain(text);
    // The expected outcome is derived from the text alone: a text that is not a plain form, or is
    // longer than 20 bytes, must be refused. Any other text must match from_chars bit for bit and
    // also match ReadReal.
    if (!IsPlainForm(text) || text.size() > 20) {
      EXPECT_FALSE(plain) << text;
      continue;
    }
    ASSERT_TRUE(plain) << text;
    EXPECT_EQ(*plain, FromChars(text)) << text;
    EXPECT_EQ(ReadReal(text), plain) << text;
  }
}

// The quick range test must say yes exactly when the full rounding gives a value.
TEST(RoundsToInt64, AgreesWithTheRoundingRule) {
  // 2^63, the first magnitude outside int64 on the positive side. The list probes it from both
  // sides with nextafter, along with halves, negative zero, infinities and NaN.
  const double limit = 9223372036854775808.0;
  std::vector<double> values = {0,
                                -0.0,
                                0.5,
                                -0.5,
                                2.5,
                                4503599627370495.5,
                                limit,
                                -limit,
                                std::nextafter(limit, 0),
                                std::nextafter(-limit, -1e300),
                                1e300,
                                -1e300,
                                std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN()};
  std::mt19937_64 random(7);
  for (int i = 0; i < 10000; ++i) {
    // Integers up to about a million scaled by powers of two, so some values carry fractions and
    // some lie far past 2^63.
    values.push_back(std::ldexp(static_cast<double>(random() % 2000000) - 1e6, random() % 80 - 20));
  }
  for (const double value : values) {
    EXPECT_EQ(RoundsToInt64(value), RoundToInt64(value).has_value()) << value;
  }
}

}  // namespace
}  // namespace qta
