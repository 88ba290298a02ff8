// The Open command on a large record, side by side with its floor: reading the file, splitting
// it into lines and parsing every line as a double.
//
// The record is generated once and kept as qta_bench_open.QTA in the temporary directory, so that
// the peak memory of loading it can be measured too:
//   /usr/bin/time -v qta-cli dump /tmp/qta_bench_open.QTA >/dev/null
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "record/open_command.h"
#include "tests/support/fake_shell.h"
#include "viewer/viewer.h"

namespace {

constexpr int kSweepPairs = 1'000'000;
constexpr int kStages = 5;
constexpr int kPairsPerStage = (qta::kWorkCapacity / kStages - 2) / 2;  // 8500 values in all

void AppendNumber(std::string& text, double value) {
  char digits[32];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  text.append(digits, end);
  text += "\r\n";
}

// A well-formed record: a sweep of a million pairs, five full stages, a short re-scan, a summary.
std::string LargeRecord() {
  std::string text = "2000\r\n8000\r\n5\r\nS1_S\r\n";
  for (int i = 0; i < kSweepPairs; ++i) {
    AppendNumber(text, 2000 + i * 0.006);
    AppendNumber(text, 100 + (i % 997) * 0.37);
  }
  text += "S1_E\r\n";
  for (int k = 0; k < kStages; ++k) {
    const std::string stage = std::to_string(k);
    text += "N";
    text += stage;
    text += "_S\r\n20\r\n3000\r\n";
    for (int i = 0; i < kPairsPerStage; ++i) {
      AppendNumber(text, 2 * i);
      AppendNumber(text, 150 + i % 7);
    }
    text += "N";
    text += stage;
    text += "_E\r\n";
  }
  text += "S3_S\r\n2000\r\n110\r\n2100\r\n130\r\nS3_E\r\n";
  text += "C_S\r\npart\r\n2000\r\n8000\r\n0\r\n2200\r\n410\r\n2210\r\n380\r\nt\r\nC_E\r\n";
  return text;
}

const std::string& RecordPath() {
  static const std::string path = [] {
    const std::string file =
        (std::filesystem::temp_directory_path() / "qta_bench_open.QTA").string();
    const std::string text = LargeRecord();
    std::error_code error;
    if (std::filesystem::file_size(file, error) != text.size()) {
      std::ofstream(file, std::ios::binary) << text;
    }
    return file;
  }();
  return path;
}

void BM_OpenCommand(benchmark::State& state) {
  const std::string& path = RecordPath();
  qta::test::FakeShell shell;
  qta::Viewer viewer(shell);
  for (auto _ : state) {
    if (!qta::OpenRecordFile(viewer, path).Loaded()) {
      state.SkipWithError("the record did not load");
    }
  }
  state.SetItemsProcessed(state.iterations() * (2 * kSweepPairs));
}
BENCHMARK(BM_OpenCommand)->Unit(benchmark::kMillisecond);

// The floor: the whole file read with one fread, split at its line feeds with memchr, each line
// parsed with from_chars (which stops at a CR), nothing else.
void BM_ReadSplitParseFloor(benchmark::State& state) {
  const std::string& path = RecordPath();
  const std::size_t size = std::filesystem::file_size(path);
  for (auto _ : state) {
    const std::unique_ptr<char[]> bytes(new char[size]);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    const std::size_t read = std::fread(bytes.get(), 1, size, file);
    std::fclose(file);
    double sum = 0;
    const char* const end = bytes.get() + read;
    for (const char* line = bytes.get(); line < end;) {
      const char* line_end = static_cast<const char*>(std::memchr(line, '\n', end - line));
      if (line_end == nullptr) line_end = end;
      double value = 0;
      std::from_chars(line, line_end, value);
      sum += value;
      line = line_end + 1;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * (2 * kSweepPairs));
}
BENCHMARK(BM_ReadSplitParseFloor)->Unit(benchmark::kMillisecond);

}  // namespace
