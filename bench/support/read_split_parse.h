#pragma once

#include <sys/stat.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace qta::bench {

// The floor of reading a record: the whole file read with one fread, split at its line feeds with
// memchr, each line parsed with from_chars (which stops at a CR), nothing else. The sum of the
// values, so that nothing is left out.
inline double ReadSplitParse(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return 0;
  const auto size = static_cast<std::size_t>(status.st_size);
  const std::unique_ptr<char[]> bytes(new char[size]);
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return 0;
  const std::size_t read = std::fread(bytes.get(), 1, size, file);
  std::fclose(file);
  double sum = 0;
  const char* const end = bytes.get() + read;
  for (const char* line = bytes.get(); line < end;) {
    const char* line_end = static_cast<const char*>(std::memchr(line, '\n', end - line));
    if (line_end == nullptr) line_end = end;
    double value = 0;
    std::from_chars(line, line_end, value);
    sum += value;
    line = line_end + 1;
  }
  return sum;
}

}  // namespace qta::bench
