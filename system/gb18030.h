#pragma once

#include <string>
#include <string_view>

namespace qta {

// The instrument's code page, GB18030 (a superset of GBK), to UTF-8 and back. Bytes that are no
// character, a character cut off at the end among them, become U+FFFD. Qt's converter serves
// where Qt has one (ICU); on Windows the system's own code page 54936 does.
std::string Gb18030ToUtf8(std::string_view bytes);
std::string Utf8ToGb18030(std::string_view utf8);

}  // namespace qta
