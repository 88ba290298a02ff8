/*
 * On POSIX the path's text is used as the file name unchanged, opened in binary mode.
 */
#include <string>

#include "system/file_reading.h"

namespace qta {

std::FILE* OpenForReading(std::string_view path) {
  return std::fopen(std::string(path).c_str(), "rb");
}

}  // namespace qta
