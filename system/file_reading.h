#pragma once

#include <cstdio>
#include <string_view>

namespace qta {

// Opens the file at `path` (a path as the program holds it in text, see native_path.h) for
// reading its bytes; nullptr with errno set where it cannot.
std::FILE* OpenForReading(std::string_view path);

}  // namespace qta
