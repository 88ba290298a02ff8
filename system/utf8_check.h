#pragma once

#include <cstddef>
#include <string_view>

namespace qta {

// Whether `bytes` is well-formed UTF-8: shortest forms only, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view bytes);

// The length of the well-formed UTF-8 sequence that starts at `p` and ends before `end` (1 for an
// ASCII byte), or 0 when none does.
std::size_t Utf8SequenceAt(const unsigned char* p, const unsigned char* end);

}  // namespace qta
