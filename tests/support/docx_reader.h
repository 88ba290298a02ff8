#pragma once

#include <zip.h>

#include <optional>
#include <string>
#include <vector>

namespace qta::test {

// One entry of a zip archive: its name and its content.
struct ZipEntry {
  std::string name;
  std::string content;
};

// The entries of an open archive, which is discarded; nothing when one cannot be read.
inline std::optional<std::vector<ZipEntry>> ReadEntries(zip_t* archive) {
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

// The entries of a zip archive read back with libzip: names and contents, or nothing when the
// file is no readable archive.
inline std::optional<std::vector<ZipEntry>> ReadZip(const std::string& path) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (archive == nullptr) return std::nullopt;
  return ReadEntries(archive);
}

// The same for an archive held in memory.
inline std::optional<std::vector<ZipEntry>> ReadZipBytes(const std::string& bytes) {
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr);
  if (source == nullptr) return std::nullopt;
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, nullptr);
  if (archive == nullptr) {
    zip_source_free(source);
    return std::nullopt;
  }
  return ReadEntries(archive);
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
