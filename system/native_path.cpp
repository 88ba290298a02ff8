#include "system/native_path.h"

namespace qta {

// The standard library reads char8_t text as UTF-8 on Windows and takes it byte for byte on POSIX
// systems, which is the rule for both.

std::filesystem::path NativePath(std::string_view text) {
  return std::filesystem::path(
      std::u8string_view(reinterpret_cast<const char8_t*>(text.data()), text.size()));
}

std::string PathString(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace qta
