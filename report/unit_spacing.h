#pragma once

#include <string>
#include <string_view>

namespace qta {

// A line of the report does not break between a number and its unit ("2.151 G", "3000 rpm",
// "1 个峰"): whether a space between `before` and `after` is such a space, after a digit and
// before a letter or a Chinese character.
bool JoinsNumberToUnit(char32_t before, char32_t after);

// The text (UTF-8) with each space between a number and its unit a no-break space (U+00A0), as
// word processors keep the two on one line.
std::string WithUnitsKeptToNumbers(std::string_view utf8);

}  // namespace qta
