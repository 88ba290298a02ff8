#pragma once

#include <string>
#include <string_view>

namespace qta {

// A path (the file system's bytes) as the operator reads it, in UTF-8: the bytes themselves when
// they are UTF-8, else decoded from the instrument's code page, GB18030 (GBK), in which the
// instrument's Windows PCs write their names.
std::string PathText(std::string_view path);

}  // namespace qta
