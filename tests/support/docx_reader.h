#pragma once

#include <zip.h>

#include <optional>
#include <string>
#include <vector>

namespace qta::test {

// The entries of a zip archive read back with libzip: names and contents, or nothing when the
// file is no readable archive.
struct ZipEntry {
  std::string name;
  std::string content;
};

inline std::optional<std::vector<ZipEntry>> ReadZip(const std::string& path) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (archive == nullptr) return std::nullopt;
  std::vector<ZipEntry> entries;
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    zip_file_t* file = zip_fopen_index(archive, i, 0);
    if (zip_stat_index(archive, i, 0, &stat) != 0 || file == nullptr) {
      if (file != nullptr) zip_fclose(file);
      zip_discard(archive);
      return std::nullopt;
    }
    std::string content(stat.size, '\0');
    const zip_int64_t read = zip_fread(file, content.data(), stat.size);
    zip_fclose(file);
    if (read != static_cast<zip_int64_t>(stat.size)) {
      zip_discard(archive);
      return std::nullopt;
    }
    entries.push_back({stat.name, std::move(content)});
  }
  zip_discard(archive);
  return entries;
}

// The content of the entry `name`, or nothing.
inline std::optional<std::string> EntryContent(const std::vector<ZipEntry>& entries,
                                               const std::string& name) {
  for (const ZipEntry& entry : entries) {
    if (entry.name == name) return entry.content;
  }
  return std::nullopt;
}

// How often `part` occurs in `text`.
inline int Occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
    ++count;
  }
  return count;
}

}  // namespace qta::test
