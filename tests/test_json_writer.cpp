#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "app/cli/json_writer.h"

namespace qta::cli {
namespace {

// A pair written at once reads as the same pair written element by element: across the buffer's
// 64 KiB edge, again and again (pairs of many lengths up to two numbers of full width), with values
// JSON cannot hold, and between other elements.
TEST(JsonWriter, APairWrittenAtOnceIsTheSameAsItsElements) {
  const double values[] = {-1.23456789012345e-300,
                           1.0 / 3,
                           -123456789.012345,
                           -9.87654321098765e200,
                           0.5,
                           -2000.0060000000001,
                           std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity()};
  const auto write = [&](bool at_once) {
    std::string text;
    {
      JsonWriter json([&](std::string_view piece) { text += piece; });
      json.BeginArray();
      for (int i = 0; i < 100'000; ++i) {
        const double x = values[i % 8];
        const double y = values[(i / 8) % 8];
        if (at_once) {
          json.NumberPair(x, y);
        } else {
          json.BeginArray();
          json.Number(x);
          json.Number(y);
          json.EndArray();
        }
        if (i % 1000 == 0) json.String("mark");
      }
      json.EndArray();
    }
    return text;
  };
  const std::string at_once = write(true);
  EXPECT_GT(at_once.size(), std::size_t{32} << 16);
  EXPECT_EQ(at_once, write(false));
  EXPECT_EQ(at_once.substr(0, 56), "[[-1.23456789012345E-300,-1.23456789012345E-300],\"mark\",");
}

}  // namespace
}  // namespace qta::cli
