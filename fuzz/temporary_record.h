#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace qta::fuzz {

// The bytes of one fuzz input as a record file for the Open command: one file per process in the
// temporary directory, rewritten for every input and removed when the process ends.
inline const std::string& RecordFileOf(const std::uint8_t* data, std::size_t size) {
  struct TemporaryRecord {
    std::string path =
        (std::filesystem::temp_directory_path() / ("qta-fuzz-" + std::to_string(getpid()) + ".QTA"))
            .string();
    ~TemporaryRecord() {
      std::error_code ignored;
      std::filesystem::remove(path, ignored);
    }
  };
  static const TemporaryRecord record;
  std::ofstream out(record.path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return record.path;
}

}  // namespace qta::fuzz
