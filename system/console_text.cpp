/*
 * Formats printf-style text into a string and hands it to WriteText, so formatted output reaches a
 * console or a file the same way plain text does.
 */
#include "system/console_text.h"

#include <cstdarg>
#include <string>

namespace qta {

bool PrintText(std::FILE* stream, const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  std::va_list again;
  va_copy(again, arguments);
  // The first call, given no buffer, only measures. The copy `again` is needed because this call
  // uses up `arguments`.
  const int length = std::vsnprintf(nullptr, 0, format, arguments);
  va_end(arguments);
  if (length < 0) {
    va_end(again);
    return false;
  }
  // One byte more for the terminator vsnprintf writes; pop_back removes it.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, again);
  va_end(again);
  text.pop_back();
  return WriteText(stream, text);
}

}  // namespace qta
