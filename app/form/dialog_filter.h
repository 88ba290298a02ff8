#pragma once

#include <string>
#include <string_view>

namespace qta {

// A file dialog filter of "description|pattern" pairs ("记录文件(*.QTA)|*.QTA|全部类型(*.*)|*.*")
// in the Qt file dialog's syntax: the descriptions joined by ";;"
// ("记录文件(*.QTA);;全部类型(*.*)"). A description without a pattern in parentheses gets its
// pattern appended in parentheses.
std::string QtFileFilter(std::string_view filter);

}  // namespace qta
