#pragma once

#include <optional>

namespace qta {

// The unified ideograph that a character of the CJK Radicals Supplement (U+2E80 to U+2EFF) looks
// like where Unicode gives it no decomposition: U+2EDA "⻚" for U+9875 "页", U+2ECB "⻋" for
// U+8F66 "车". Chinese fonts draw both with one glyph, which a PDF writer may map back to the
// radical. Nothing for other characters, and for radicals whose ideograph lies outside the Basic
// Multilingual Plane.
std::optional<char16_t> SupplementIdeograph(char16_t radical);

}  // namespace qta
