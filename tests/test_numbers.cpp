/*
 * Tests the rules for reading and writing numbers: ReadReal turns text into an optional double,
 * RoundToInt64 and WholeNumber round a double, CheckNumber sets only a flag on the viewer, RealOf
 * and WholeOf throw ConversionError, and RealText, IntText and AccelerationChange give the shown
 * texts and changes. Most tests are a table of cases run in a loop, with the input streamed into
 * each failure message so that a failing row names itself.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "numbers/numbers.h"
#include "tests/support/fake_shell.h"
#include "viewer/check_number.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

// Each text must give exactly this double: blanks and tabs around it, a sign, a missing integer or
// fraction part, and an exponent in either case are allowed; underflow to zero still counts as
// read.
TEST(ReadReal, AcceptsTheWrittenFormsOfTheReadingRule) {
  const struct {
    std::string text;
    double value;
  } cases[] = {
      {"2000", 2000},
      {"  2000\t ", 2000},
      {"+12", 12},
      {"-12", -12},
      {".5", 0.5},
      {"5.", 5},
      {"-.25", -0.25},
      {"2.5E3", 2500},
      {"2.5e+3", 2500},
      {"25e-1", 2.5},
      {"1E300", 1e300},
      {"0.1", 0.1},
      {"007", 7},
      {"1e-310", 1e-310},
      {"1e-999999999", 0},
      {"0e99999999999999999999", 0},
      {"1.7976931348623157e308", std::numeric_limits<double>::max()},
      // A long mantissa is still rounded correctly: just above the halfway point of 1 and 1+2^-52.
      {"1.00000000000000011102230246251565404236316680908203126", 1 + 0x1p-52},
  };
  for (const auto& c : cases) {
    const std::optional<double> value = ReadReal(c.text);
    ASSERT_TRUE(value.has_value()) << c.text;
    EXPECT_EQ(*value, c.value) << c.text;
  }
  // signbit is used because EXPECT_EQ(-0.0, 0.0) would pass; a negative value that underflows
  // keeps its minus sign too.
  EXPECT_TRUE(std::signbit(*ReadReal("-0")));
  EXPECT_TRUE(std::signbit(*ReadReal("-1e-400")));
}

TEST(ReadReal, RejectsEverythingElse) {
  // Every text here gives nullopt: empty or blank text, stray letters, two numbers, a sign or dot
  // alone, an exponent without digits or with a fraction, infinity and NaN spellings, hex, group
  // separators, overflow past the double range, and a newline or vertical tab.
  for (const std::string text : {"",
                                 "   ",
                                 "S1_S",
                                 "12abc",
                                 "abc12",
                                 "1 2",
                                 "1.2.3",
                                 ".",
                                 "+",
                                 "-",
                                 "+-1",
                                 "e5",
                                 "1e",
                                 "1e+",
                                 "1e5.5",
                                 "inf",
                                 "-inf",
                                 "nan",
                                 "infinity",
                                 "0x1A",
                                 "1,000",
                                 "1'000",
                                 "1e400",
                                 "-1e400",
                                 "1E99999999999999999999",
                                 "\xEF\xBC\x91",
                                 "1\n",
                                 "\v1"}) {
    EXPECT_FALSE(ReadReal(text).has_value()) << '"' << text << '"';
  }
}

// The int64 column rounds halves to the even neighbour; the int32 column holds the low 32 bits of
// that same int64 read as signed, so 2147483648 gives INT32_MIN and 4294967296 gives 0. Nothing
// outside int64 fits, so 2^63, NaN and the infinities give nullopt in both.
TEST(Rounding, HalvesGoToTheEvenNeighbourAndOnlyInt64Fits) {
  const struct {
    double value;
    std::optional<std::int64_t> rounded;
    std::optional<std::int32_t> whole;
  } cases[] = {
      {2.5, 2, 2},
      {3.5, 4, 4},
      {-2.5, -2, -2},
      {0.5, 0, 0},
      {-0.5, 0, 0},
      {1.5, 2, 2},
      {2.4999999999999996, 2, 2},
      {-3.7, -4, -4},
      {2147483647.5, 2147483648, INT32_MIN},
      {2147483648, 2147483648, INT32_MIN},
      {-2147483649, -2147483649, INT32_MAX},
      {4294967296, 4294967296, 0},
      {9.2e18, 9200000000000000000, static_cast<std::int32_t>(9200000000000000000 & 0xFFFFFFFF)},
      {-9223372036854775808.0, INT64_MIN, 0},
      {9223372036854775808.0, std::nullopt, std::nullopt},
      {9.3e18, std::nullopt, std::nullopt},
      {1e300, std::nullopt, std::nullopt},
      {-1e300, std::nullopt, std::nullopt},
      {std::numeric_limits<double>::infinity(), std::nullopt, std::nullopt},
      {std::numeric_limits<double>::quiet_NaN(), std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RoundToInt64(c.value), c.rounded) << c.value;
    EXPECT_EQ(WholeNumber(c.value), c.whole) << c.value;
  }
}

TEST(CheckNumber, SetsTheFlagAndNothingElse) {
  const struct {
    std::string text;
    std::uint8_t ok;
  } cases[] = {
      {"2000", 1}, {" 2000 ", 1}, {"2.5E3", 1}, {"9.2E18", 1}, {"", 0},
      {"   ", 0},  {"S1_S", 0},   {"12abc", 0}, {"1E300", 0},  {"9.3E18", 0},
  };
  for (const auto& c : cases) {
    test::FakeShell shell;
    Viewer viewer{shell};
    // Starting at 7 shows that the flag is overwritten with 1 or 0; "9.2E18" passes but "1E300"
    // fails, so the text must both read and round into int64.
    viewer.Check_Ok = 7;
    viewer.Check_Text = c.text;
    CheckNumber(viewer);
    EXPECT_EQ(viewer.Check_Ok, c.ok) << c.text;
    // The remaining checks hold the text, the notes, the notes image and the shell messages
    // unchanged.
    EXPECT_EQ(viewer.Check_Text, c.text);
    EXPECT_TRUE(viewer.Memo_Notes.lines.empty());
    EXPECT_FALSE(viewer.Image_Notes.visible);
    EXPECT_TRUE(shell.messages.empty());
  }
}

TEST(Conversions, GiveTheRealAndTheWholeNumberOfANumericText) {
  EXPECT_EQ(RealOf("2.5E3"), 2500);
  EXPECT_EQ(WholeOf("2.5E3"), 2500);
  EXPECT_EQ(RealOf(" 2.5 "), 2.5);
  // WholeOf rounds half to even, so 2.5 gives 2 and 3.5 gives 4, and it keeps the low 32 bits, so
  // 2147483648 gives INT32_MIN.
  EXPECT_EQ(WholeOf("2.5"), 2);
  EXPECT_EQ(WholeOf("3.5"), 4);
  EXPECT_EQ(WholeOf("-2.5"), -2);
  EXPECT_EQ(WholeOf("2147483648"), INT32_MIN);
}

TEST(Conversions, ThrowNamingTheText) {
  for (const std::string text : {"12abc", "", "S1_S"}) {
    try {
      RealOf(text);
      ADD_FAILURE() << text;
    } catch (const ConversionError& error) {
      // The message must hold the text between double quotes, so an empty text is still visible in
      // it.
      EXPECT_NE(std::string(error.what()).find('"' + text + '"'), std::string::npos)
          << error.what();
    }
    EXPECT_THROW(WholeOf(text), ConversionError);
  }
  // RealOf needs only a text that reads, while WholeOf also needs it to round into int64.
  EXPECT_EQ(RealOf("1E300"), 1e300);  // a real, but too large to round
  EXPECT_THROW(WholeOf("1E300"), ConversionError);
}

// Magnitudes from 1E-5 to just below 1E15 are written plain, the others with an E exponent that
// has no plus sign or leading zeros; at most 15 significant digits are kept and trailing zeros are
// dropped. For example, 0.1 + 0.2 is 0.30000000000000004, which at 15 digits becomes "0.3".
TEST(RealText, WritesTheGeneralRealFormat) {
  const struct {
    double value;
    std::string text;
  } cases[] = {
      {410 * 0.01, "4.1"},
      {135 * 0.01, "1.35"},
      {152 * 0.01, "1.52"},
      {149 * 0.01, "1.49"},
      {0.1 + 0.2, "0.3"},
      {2500, "2500"},
      {3.2, "3.2"},
      {0, "0"},
      {-0.0, "0"},
      {1200, "1200"},
      {0.01, "0.01"},
      {0.044, "0.044"},
      {-12.5, "-12.5"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {123456789.123456789, "123456789.123457"},
      {0.00001, "0.00001"},
      {0.000012345, "0.000012345"},
      {0.000001, "1E-6"},
      {-2.25e-7, "-2.25E-7"},
      {999999999999999.0, "999999999999999"},
      {1e15, "1E15"},
      {1.5e20, "1.5E20"},
      {9999999999999999.0, "1E16"},           // rounds to 15 digits first
      {0.0000099999999999999999, "0.00001"},  // rounds up into the plain range
      {1e300, "1E300"},
      {5e-324, "4.94065645841247E-324"},
  };
  for (const auto& c : cases) EXPECT_EQ(RealText(c.value), c.text) << c.text;
}

// RealText rounds from the shortest digits that read back where it can; checked against the
// exact value rounded to 15 digits by printf on random doubles of every magnitude, on the noisy
// sums and products of hundredths that records give, and on values whose shortest digits are a
// 15-digit tie (16 digits ending in 5), where the exact value decides.
TEST(RealText, RoundsAsTheExactValueRoundsTo15Digits) {
  // A fixed seed makes every run check the same values.
  std::mt19937_64 random(15);
  std::vector<double> values;
  for (int i = 0; i < 20000; ++i) {
    // Reinterpreting 64 random bits gives doubles of every exponent, including NaN and infinities,
    // which the check loop skips.
    values.push_back(std::bit_cast<double>(random()));
    values.push_back(2000 + i * 0.006);
    values.push_back((100 + (i % 997) * 0.37) * 0.01);
    char tie[40];
    // A leading digit, a dot, 14 digits and then a 5 give a 16-digit tie, such as
    // 3.000000000123455e-7; the nearest double lies just above or below it, so the exact value
    // decides the direction of rounding.
    std::snprintf(tie, sizeof tie, "%d.%014lld5e%d", static_cast<int>(random() % 9 + 1),
                  static_cast<long long>(random() % 100000000000000),
                  static_cast<int>(random() % 40) - 20);
    values.push_back(std::strtod(tie, nullptr));
    // Plain magnitudes of every size, and the neighbours of a tie, which round apart.
    const double plain = std::pow(10.0, -6 + 22 * std::ldexp(static_cast<double>(random()), -64));
    values.push_back(i % 2 ? plain : -plain);
    // The tie sits at size-2 here and at size-3 once the first neighbour is pushed; these two
    // steps add its neighbours toward zero and upward.
    values.push_back(std::nextafter(values[values.size() - 2], 0.0));
    values.push_back(std::nextafter(values[values.size() - 3], 1e300));
  }
  for (const double value : values) {
    if (!std::isfinite(value)) continue;
    char exact[40];
    // %.14e gives 15 significant digits, rounded from the exact binary value, to serve as the
    // reference.
    std::snprintf(exact, sizeof exact, "%.14e", value);
    const std::string text = RealText(value);
    // Both texts are read back before they are compared, so plain against exponent form, or E
    // against e, does not matter.
    EXPECT_EQ(std::strtod(text.c_str(), nullptr), std::strtod(exact, nullptr)) << text;
    const std::string mantissa = text.substr(0, text.find('E'));
    // Leading signs, zeros and dots are skipped, then every other character is counted;
    // "-0.000012345" counts 5 digits.
    const std::size_t first = mantissa.find_first_not_of("-0.");
    std::size_t digits = 0;
    for (std::size_t i = first; i < mantissa.size(); ++i) digits += mantissa[i] != '.';
    EXPECT_LE(digits, 15u) << text;
    // Only a text with a dot must not end in 0, since "2500" keeps its zeros.
    if (mantissa.find('.') != std::string::npos) {
      EXPECT_NE(mantissa.back(), '0') << text;
    }
  }
}

// IntText covers the full int64 range and writes no separators.
TEST(IntText, WritesPlainDigits) {
  EXPECT_EQ(IntText(0), "0");
  EXPECT_EQ(IntText(19), "19");
  EXPECT_EQ(IntText(-2147483649), "-2147483649");
  EXPECT_EQ(IntText(INT64_MIN), "-9223372036854775808");
  EXPECT_EQ(IntText(INT64_MAX), "9223372036854775807");
}

// The change is |after - before| x 0.01, cut toward zero to thousandths and taken from the exact
// decimal texts. For example, 130 and 125.56 differ by 4.44, which gives 0.0444 and then 0.044,
// while 125.5 lands exactly on 0.045. A hair's difference can flip the cut: -1.2299...9 against
// 0.77 gives 0.019. A zero with a huge exponent still reads as zero.
TEST(AccelerationChange, IsTheExactDifferenceCutToThousandthsOfAG) {
  const struct {
    std::string before;
    std::string after;
    double change;
  } cases[] = {
      {"2", "3", 0.01},
      {"125.56", "130", 0.044},
      {"130", "125.56", 0.044},
      {"410", "380", 0.3},
      {"380", "380", 0},
      {" 380 ", "3.8E2", 0},
      {"1.2556e2", "1.3E+2", 0.044},
      {"-5", "5", 0.1},
      {"5", "-5", 0.1},
      {"0.0000000001", "0", 0},
      {"130.0000000000000000000001", "125.56", 0.044},
      {"130", "125.5599999999999999999999", 0.044},
      {"130", "125.5500000000000000000001", 0.044},
      {"130", "125.55", 0.044},
      {"130", "125.5", 0.045},  // lands exactly on a thousandth
      {"100.1", "0.0999999999999999999999", 1},
      {"100.1", "0.1", 1},
      {"0.1", "0.0999999999999999999999", 0},
      {"-0.05", "0.05", 0.001},
      {"-0.05", "0.0499999999999999999", 0},
      {"-0.0499999999999999999", "0.05", 0},
      {"-0.05", "-0.15", 0.001},
      {"-0.05", "-0.1499999999999999999", 0},
      {"-0.0500000000000000001", "-0.15", 0},
      {"-1.23", "0.77", 0.02},
      {"-1.2300000000000000001", "0.77", 0.02},
      {"-1.2299999999999999999", "0.77", 0.019},
      {"1e-999999999", "0", 0},
      {"1e-999999999", "0.1", 0},
      {"-1e-999999999", "0.1", 0.001},
      {"1e-999999999", "-0.1", 0.001},
      {"0.1", "1e-999999999", 0},
      {"-1e-999999999", "-0.1", 0},
      {"1e-99999999999999999999", "2e-99999999999999999999", 0},
      {"0e999999999999", "1", 0.01},
      {"4.1e-999999999", "0.1000000000000000000000000000000000000000000000000000000000001", 0.001},
      {"-9.2e18", "9.2e18", 1.84e17},
      {"9223372036854774784", "-9223372036854775808", 184467440737095505.92},
  };
  for (const auto& c : cases) {
    const std::optional<double> change = AccelerationChange(c.before, c.after);
    // The assert stops the loop before a missing value is dereferenced.
    ASSERT_TRUE(change.has_value()) << c.before << " " << c.after;
    EXPECT_EQ(*change, c.change) << c.before << " " << c.after;
  }
}

TEST(AccelerationChange, NeedsTwoNumericTexts) {
  EXPECT_FALSE(AccelerationChange("12abc", "3"));
  EXPECT_FALSE(AccelerationChange("3", ""));
  // Either text failing gives nullopt; as 1E300 shows, a text that reads as a real but does not
  // round into int64 fails as well.
  EXPECT_FALSE(AccelerationChange("1E300", "3"));  // a real that does not round
}

}  // namespace
}  // namespace qta
