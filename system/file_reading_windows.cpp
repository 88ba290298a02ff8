#include "system/file_reading.h"
#include "system/native_path.h"

namespace qta {

// The C runtime's narrow names are in the ANSI code page; the wide form takes any name.
std::FILE* OpenForReading(std::string_view path) {
  return _wfopen(NativePath(path).c_str(), L"rb");
}

}  // namespace qta
