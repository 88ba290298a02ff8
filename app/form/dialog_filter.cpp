/*
 * Splits the filter at every bar and reads the parts two at a time as description and pattern; a
 * last description without its pattern stands alone.
 */
#include "app/form/dialog_filter.h"

#include <vector>

namespace qta {
namespace {

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    // With no separator left, end is npos and substr takes the rest, so n separators give n + 1
    // parts and an empty text one empty part.
    parts.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

}  // namespace

std::string QtFileFilter(std::string_view filter) {
  const std::vector<std::string_view> parts = Split(filter, '|');
  std::string result;
  for (std::size_t i = 0; i < parts.size(); i += 2) {
    const std::string_view description = parts[i];
    const std::string_view pattern = i + 1 < parts.size() ? parts[i + 1] : std::string_view{};
    if (!result.empty()) result += ";;";
    result += description;
    // A pattern list such as *.QTA;*.qta becomes " (*.QTA *.qta)"; a description with a
    // parenthesis is kept as it is.
    if (!pattern.empty() && description.find('(') == std::string_view::npos) {
      // Qt reads the patterns from the parentheses; blanks separate several patterns.
      std::string patterns(pattern);
      for (char& c : patterns) {
        if (c == ';') c = ' ';
      }
      result += " (" + patterns + ")";
    }
  }
  return result;
}

}  // namespace qta
