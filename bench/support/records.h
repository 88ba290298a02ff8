#pragma once

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace qta::bench {

inline void AppendNumber(std::string& text, double value) {
  char digits[32];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  text.append(digits, end);
  text += "\r\n";
}

// A well-formed record: a sweep of `sweep_pairs` pairs, five full stages (8,500 values in all), a
// short re-scan and the summary.
inline std::string LargeRecord(int sweep_pairs) {
  constexpr int kStages = 5;
  constexpr int kPairsPerStage = (8500 / kStages - 2) / 2;
  std::string text = "2000\r\n8000\r\n5\r\nS1_S\r\n";
  for (int i = 0; i < sweep_pairs; ++i) {
    AppendNumber(text, 2000 + i * 0.006);
    AppendNumber(text, 100 + (i % 997) * 0.37);
  }
  text += "S1_E\r\n";
  for (int k = 0; k < kStages; ++k) {
    const std::string stage = std::to_string(k);
    text += "N" + stage + "_S\r\n20\r\n3000\r\n";
    for (int i = 0; i < kPairsPerStage; ++i) {
      AppendNumber(text, 2 * i);
      AppendNumber(text, 150 + i % 7);
    }
    text += "N" + stage + "_E\r\n";
  }
  text += "S3_S\r\n2000\r\n110\r\n2100\r\n130\r\nS3_E\r\n";
  text += "C_S\r\npart\r\n2000\r\n8000\r\n0\r\n2200\r\n410\r\n2210\r\n380\r\nt\r\nC_E\r\n";
  return text;
}

// The example's frame around a sweep of `lines` faulty lines of one letter each: the shortest
// lines a record can hold, so the line table weighs most beside the file.
inline std::string FaultyRecord(int lines) {
  std::string text = "2000\r\n8000\r\n1\r\nS1_S\r\n";
  text.reserve(static_cast<std::size_t>(lines) * 2 + 200);
  for (int i = 0; i < lines; ++i) text += "x\n";
  text += "S1_E\r\nN0_S\r\n20\r\n3000\r\n0\r\n150\r\nN0_E\r\n";
  text += "S3_S\r\n2000\r\n110\r\nS3_E\r\n";
  text += "C_S\r\npart\r\n2000\r\n8000\r\n0\r\n2200\r\n410\r\n2210\r\n380\r\nt\r\nC_E\r\n";
  return text;
}

// The path of a record kept under the temporary directory as `name`, written from `make` unless
// a file of its size is there already, so that it can be loaded again and measured from outside:
//   /usr/bin/time -v qta-cli dump /tmp/qta_bench_open.QTA >/dev/null
inline std::string KeptRecord(const std::string& name, const std::function<std::string()>& make) {
  const std::string path = (std::filesystem::temp_directory_path() / name).string();
  const std::string text = make();
  std::error_code error;
  if (std::filesystem::file_size(path, error) != text.size()) {
    std::ofstream(path, std::ios::binary) << text;
  }
  return path;
}

// The million-pair record of the Open command's benchmarks.
inline const std::string& OpenRecordPath() {
  static const std::string path =
      KeptRecord("qta_bench_open.QTA", [] { return LargeRecord(1'000'000); });
  return path;
}

}  // namespace qta::bench
