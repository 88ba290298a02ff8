#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qta {

// The text as a file name: characters that file systems or dialogs refuse (/ \ : * ? " < > | and
// control characters) become "_", blanks at the ends are dropped.
std::string FileNameOf(std::string_view text);

// The parts and the extension as one name, the parts cut from their ends (the first before the
// others), at a character, where the whole would be longer than a file name may be (255 bytes).
std::string FittedFileName(std::vector<std::string> parts, std::string_view extension);

}  // namespace qta
