/*
 * On POSIX the bytes go to the stream unchanged, and isatty on the stream's descriptor decides
 * whether it is a terminal.
 */
#include <unistd.h>

#include "system/console_text.h"

namespace qta {

bool WriteText(std::FILE* stream, std::string_view text) {
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size();
}

bool IsTerminal(std::FILE* stream) { return isatty(fileno(stream)) == 1; }

}  // namespace qta
