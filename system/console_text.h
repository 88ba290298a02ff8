#pragma once

#include <cstdio>
#include <string_view>

namespace qta {

// The programs' text on their standard streams, which is UTF-8. A POSIX terminal takes the bytes
// as they are. A Windows console shows bytes in its own code page (936 on a Chinese system), so
// there the text goes to the console as UTF-16 and shows whatever the code page; redirected to a
// file or a pipe it stays UTF-8. A Windows program without a console of its own (the windowed
// viewer started from a command prompt) writes to the console it was started from.

// Writes `text` to `stream` (stdout or stderr); whether all of it was written.
bool WriteText(std::FILE* stream, std::string_view text);

// WriteText of the text that std::printf would print.
bool PrintText(std::FILE* stream, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Whether `stream` goes to a terminal (a Windows console), where a line may be redrawn.
bool IsTerminal(std::FILE* stream);

}  // namespace qta
