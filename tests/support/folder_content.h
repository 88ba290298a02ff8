#pragma once

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/support/file_content.h"

namespace qta::test {

// Every entry of a folder by name: a link as "-> TARGET", a short file as its bytes, a longer one
// as its size and a hash of its bytes. Comparing two of them shows what was written, what was
// kept, and that no temporary file was left behind.
inline std::map<std::string, std::string> FolderContent(const std::filesystem::path& folder) {
  constexpr std::size_t kShown = 32;
  std::map<std::string, std::string> content;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::string& text = content[entry.path().filename().string()];
    if (entry.is_symlink()) {
      text = "-> " + std::filesystem::read_symlink(entry.path()).string();
      continue;
    }
    const std::string bytes = FileContent(entry.path());
    text = bytes.size() <= kShown ? bytes
                                  : std::to_string(bytes.size()) + " bytes #" +
                                        std::to_string(std::hash<std::string>{}(bytes));
  }
  return content;
}

// The names in a folder, sorted, read without opening anything in it (a FIFO would wait for a
// writer): no temporary file may stay behind.
inline std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace qta::test
