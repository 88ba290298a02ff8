// Text on Windows' standard streams: UTF-16 to a console, UTF-8 bytes to anything else.
#include <windows.h>
// after windows.h
#include <io.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <string>

#include "system/console_text.h"

namespace qta {
namespace {

// UTF-16 units handed to the console at once; older consoles refuse writes of 64 KiB and more.
constexpr std::size_t kConsoleChunk = 8192;

// The console of the process that started this one, for a program with no console of its own
// (a windowed program, whose streams go nowhere unless redirected); none when there is none.
HANDLE ParentConsole() {
  static const HANDLE console = [] {
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return INVALID_HANDLE_VALUE;
    return CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       nullptr, OPEN_EXISTING, 0, nullptr);
  }();
  return console;
}

// The console `stream` goes to, or INVALID_HANDLE_VALUE where it goes elsewhere (a file, a pipe).
HANDLE ConsoleOf(std::FILE* stream) {
  const int fd = _fileno(stream);
  const intptr_t handle = fd >= 0 ? _get_osfhandle(fd) : -1;
  if (handle == -1 || handle == -2) return ParentConsole();
  DWORD mode = 0;
  return GetConsoleMode(reinterpret_cast<HANDLE>(handle), &mode) ? reinterpret_cast<HANDLE>(handle)
                                                                 : INVALID_HANDLE_VALUE;
}

std::mutex mutex;  // guards the console writes and what they left unfinished
// By stream, the start of a UTF-8 sequence that the last write to a console ended in the middle
// of; it goes out with the rest of the sequence.
std::map<std::FILE*, std::string> unfinished;

// The length of `bytes` up to a UTF-8 sequence that is cut off at their end.
std::size_t WholeSequences(std::string_view bytes) {
  for (std::size_t back = 1; back <= 4 && back <= bytes.size(); ++back) {
    const auto unit = static_cast<unsigned char>(bytes[bytes.size() - back]);
    if ((unit & 0xC0) == 0x80) continue;  // a continuation byte: the lead lies further back
    const std::size_t length = unit >= 0xF0 ? 4 : unit >= 0xE0 ? 3 : unit >= 0xC0 ? 2 : 1;
    return length > back ? bytes.size() - back : bytes.size();
  }
  return bytes.size();
}

bool WriteToConsole(HANDLE console, std::string_view utf8) {
  if (utf8.empty()) return true;
  const int size = static_cast<int>(utf8.size());
  std::wstring text(static_cast<std::size_t>(size), L'\0');
  text.resize(static_cast<std::size_t>(
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, text.data(), size)));
  std::wstring_view rest = text;
  while (!rest.empty()) {
    std::size_t chunk = std::min(rest.size(), kConsoleChunk);
    if (chunk < rest.size() && IS_HIGH_SURROGATE(rest[chunk - 1])) --chunk;  // keep pairs whole
    DWORD written = 0;
    if (!WriteConsoleW(console, rest.data(), static_cast<DWORD>(chunk), &written, nullptr) ||
        written == 0) {
      return false;
    }
    rest.remove_prefix(written);
  }
  return true;
}

}  // namespace

bool WriteText(std::FILE* stream, std::string_view text) {
  const HANDLE console = ConsoleOf(stream);
  if (console == INVALID_HANDLE_VALUE) {
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size();
  }
  const std::lock_guard lock(mutex);
  std::fflush(stream);  // whatever went through the stream itself comes first
  std::string& pending = unfinished[stream];
  pending.append(text);
  const std::size_t whole = WholeSequences(pending);
  const bool written = WriteToConsole(console, std::string_view(pending).substr(0, whole));
  pending.erase(0, whole);
  return written;
}

bool IsTerminal(std::FILE* stream) { return ConsoleOf(stream) != INVALID_HANDLE_VALUE; }

}  // namespace qta
