#pragma once

#include <string>
#include <string_view>

namespace qta {

// A path (the file system's bytes) as the operator reads it, in UTF-8, name by name: the bytes
// themselves where a name is UTF-8, else decoded from the instrument's code page, GB18030 (GBK),
// in which the instrument's Windows PCs write their names; a byte that fits neither shows as
// U+FFFD. Every output that names a path (the caption, messages, the batch's table) shows it so.
std::string PathText(std::string_view path);

}  // namespace qta
