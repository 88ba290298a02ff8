#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/record_file.h"

namespace qta::bench {

// Records of 100 MiB made to cost memory and time: one free-text line that holds nearly all of
// the file (in the example's frame), or nothing but line feeds.
enum class Hostile { LongComponent, LongCompletionTime, OnlyLineFeeds };
inline constexpr Hostile kHostileRecords[] = {Hostile::LongComponent, Hostile::LongCompletionTime,
                                              Hostile::OnlyLineFeeds};
inline constexpr std::size_t kHostileSize = std::size_t{100} << 20;

inline const char* HostileName(Hostile record) {
  switch (record) {
    case Hostile::LongComponent:
      return "long_component";
    case Hostile::LongCompletionTime:
      return "long_completion_time";
    case Hostile::OnlyLineFeeds:
      return "only_line_feeds";
  }
  return "";
}

// The example with line `line` grown to fill the file: `unit` repeated, without a blank.
inline std::string ExampleWithLongLine(int line, const std::string& unit) {
  const std::size_t frame = test::ExampleText({{line, ""}}).size();
  std::string long_line;
  long_line.reserve(kHostileSize - frame);
  while (long_line.size() + unit.size() <= kHostileSize - frame) long_line += unit;
  long_line.append(kHostileSize - frame - long_line.size(), '9');
  return test::ExampleText({{line, long_line}});
}

// The folder of the three records, a batch's folder.
inline std::filesystem::path HostileRecordsFolder() {
  return std::filesystem::temp_directory_path() / "qta_bench_hostile";
}

// The record's path, the file written unless it is there already.
inline std::string HostilePath(Hostile record) {
  const std::filesystem::path folder = HostileRecordsFolder() / HostileName(record);
  const std::filesystem::path path = folder / "record.QTA";
  std::error_code error;
  if (std::filesystem::file_size(path, error) == kHostileSize) return path;
  std::filesystem::create_directories(folder);
  std::ofstream out(path, std::ios::binary);
  switch (record) {
    case Hostile::LongComponent:
      out << ExampleWithLongLine(38, "\xBA\xB8");  // 焊 in GBK
      break;
    case Hostile::LongCompletionTime:
      out << ExampleWithLongLine(46, "2008-06-18_15:42");
      break;
    case Hostile::OnlyLineFeeds:
      out << std::string(kHostileSize, '\n');
      break;
  }
  return path;
}

}  // namespace qta::bench
