#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace qta {

// Paths as the program holds them in text and as the file system takes them. The text is the
// file system's own bytes on POSIX systems, and UTF-8 on Windows, whose names are UTF-16; a
// std::filesystem::path made straight from a std::string would read it in the ANSI code page there.
std::filesystem::path NativePath(std::string_view text);
std::string PathString(const std::filesystem::path& path);

}  // namespace qta
