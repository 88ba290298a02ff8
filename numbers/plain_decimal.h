#pragma once

#include <string_view>

namespace qta {

// The common form of a record's numbers, digits with at most one "." (no blanks, sign or
// exponent), read in one step into `value`: the value the reading rule gives such a text,
// correctly rounded. False for any other text and for texts of more than 20 bytes, leaving
// `value` as it was; the reading rule's full path then decides.
bool ReadPlainDecimal(std::string_view text, double& value);

}  // namespace qta
