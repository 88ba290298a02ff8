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

// A record of the kind an archive holds: sweeps of 40 pairs before and after, with a resonance,
// and five stages of 300 pairs each (ten minutes, a pair every two seconds), with the example's
// summary.
inline std::string ArchiveRecord() {
  const auto sweep = [](const char* name, double peak) {
    std::string text = std::string(name) + "_S\r\n";
    for (int i = 0; i < 40; ++i) {
      const double speed = 2000 + i * 150;
      const double offset = (speed - 5000) / 600;
      text += std::to_string(static_cast<int>(speed)) + "\r\n";
      text += std::to_string(static_cast<int>(100 + peak / (1 + offset * offset))) + "\r\n";
    }
    return text + name + "_E\r\n";
  };
  std::string text = "2000\r\n8000\r\n5\r\n" + sweep("S1", 420);
  for (int k = 0; k < 5; ++k) {
    const std::string stage = std::to_string(k);
    text += "N" + stage + "_S\r\n10\r\n" + std::to_string(3000 + 100 * k) + "\r\n";
    for (int i = 0; i < 300; ++i) {
      text += std::to_string(2 * i) + "\r\n" + std::to_string(150 - i / 20 + (i * 7) % 5) + "\r\n";
    }
    text += "N" + stage + "_E\r\n";
  }
  text += sweep("S3", 360);
  text +=
      "C_S\r\n\xBA\xB8\xBD\xD3\xD6\xA7\xBC\xDC\r\n2000\r\n8000\r\n0\r\n5000\r\n520\r\n5000\r\n"
      "460\r\n2008-06-18 15:42\r\nC_E\r\n";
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

// The archive-kind record of the batch and report benchmarks.
inline const std::string& ArchiveRecordPath() {
  static const std::string path = KeptRecord("qta_bench_archive.QTA", ArchiveRecord);
  return path;
}

}  // namespace qta::bench
