#include "system/path_text.h"

#include <algorithm>

#include "system/gb18030.h"
#include "system/utf8_check.h"

namespace qta {
namespace {

// One name of a path: its bytes where they are UTF-8, else decoded as GB18030.
void AppendName(std::string& text, std::string_view name) {
  if (IsValidUtf8(name)) {
    text += name;
    return;
  }
  text += Gb18030ToUtf8(name);
}

}  // namespace

std::string PathText(std::string_view path) {
  std::string text;
  for (std::size_t start = 0; start <= path.size();) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    AppendName(text, path.substr(start, end - start));
    if (end == path.size()) break;
    text += '/';
    start = end + 1;
  }
  return text;
}

}  // namespace qta
