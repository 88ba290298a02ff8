#include "output/file_names.h"

namespace qta {
namespace {

// The longest file name in bytes that the file systems take (255 bytes of a UTF-8 name; Windows
// counts 255 UTF-16 units, which such a name never exceeds).
constexpr std::size_t kLongestName = 255;

std::size_t TotalSize(const std::vector<std::string>& parts, std::string_view extension) {
  std::size_t size = extension.size();
  for (const std::string& part : parts) size += part.size();
  return size;
}

}  // namespace

std::string FileNameOf(std::string_view text) {
  std::string name;
  for (const char c : text) {
    const bool refused = static_cast<unsigned char>(c) < 0x20 || c == 0x7F ||
                         std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
    name += refused ? '_' : c;
  }
  const auto first = name.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

std::string FittedFileName(std::vector<std::string> parts, std::string_view extension) {
  for (std::string& part : parts) {
    const std::size_t total = TotalSize(parts, extension);
    if (total <= kLongestName) break;
    std::size_t keep =
        part.size() > total - kLongestName ? part.size() - (total - kLongestName) : 0;
    // Back to the start of a character: never in the middle of a UTF-8 sequence.
    while (keep > 0 && (static_cast<unsigned char>(part[keep]) & 0xC0) == 0x80) --keep;
    part.resize(keep);
  }
  std::string name;
  for (const std::string& part : parts) name += part;
  return name + std::string(extension);
}

}  // namespace qta
