/*
 * Times how RecordText::FromBytes splits a 32 MiB record of short numeric lines, beside a floor
 * that only copies the buffer and counts its line feeds. It also times checking every line with
 * ReadReal and RoundToInt64, beside std::from_chars alone. All four share one record, built on the
 * first call to Record().
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <string>

#include "numbers/numbers.h"
#include "record/record_text.h"

namespace {

// A record of about `megabytes` MB made of the usual short numeric lines with CR LF ends.
std::string NumericRecord(std::size_t megabytes) {
  std::string bytes;
  bytes.reserve(megabytes << 20);
  // `megabytes << 20` is the size in bytes. Each pass adds a 4-digit speed (2000 to 7999) and a
  // 3-digit value (100 to 499), each with CR LF, so 11 bytes. The loop stops at the first multiple
  // of 11 at or past the target.
  for (int i = 0; bytes.size() < (megabytes << 20); ++i) {
    bytes += std::to_string(2000 + i % 6000);
    bytes += "\r\n";
    bytes += std::to_string(100 + i % 400);
    bytes += "\r\n";
  }
  return bytes;
}

const std::string& Record() {
  // The static is built once and kept, so every benchmark reads the same bytes.
  static const std::string bytes = NumericRecord(32);
  return bytes;
}

void BM_RecordTextFromBytes(benchmark::State& state) {
  for (auto _ : state) {
    const qta::RecordText text = qta::RecordText::FromBytes(Record());
    benchmark::DoNotOptimize(text.LineCount());
  }
  // Reporting the record's size per iteration makes the table show bytes per second.
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Record().size()));
}
BENCHMARK(BM_RecordTextFromBytes)->Unit(benchmark::kMillisecond);

// The floor: copying the buffer and counting its line feeds.
void BM_CopyAndCountLineFeeds(benchmark::State& state) {
  for (auto _ : state) {
    const std::string copy = Record();
    benchmark::DoNotOptimize(std::count(copy.begin(), copy.end(), '\n'));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Record().size()));
}
BENCHMARK(BM_CopyAndCountLineFeeds)->Unit(benchmark::kMillisecond);

void BM_CheckEveryLine(benchmark::State& state) {
  const qta::RecordText text = qta::RecordText::FromBytes(Record());
  for (auto _ : state) {
    std::size_t numeric = 0;
    for (std::size_t i = 0; i < text.LineCount(); ++i) {
      const auto real = qta::ReadReal(text.Raw(i));
      // A line counts only when ReadReal yields a value and RoundToInt64 of it tests true.
      numeric += real && qta::RoundToInt64(*real);
    }
    benchmark::DoNotOptimize(numeric);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.LineCount()));
}
BENCHMARK(BM_CheckEveryLine)->Unit(benchmark::kMillisecond);

// The peer: std::from_chars alone on the same lines.
void BM_FromCharsEveryLine(benchmark::State& state) {
  const qta::RecordText text = qta::RecordText::FromBytes(Record());
  for (auto _ : state) {
    std::size_t numeric = 0;
    for (std::size_t i = 0; i < text.LineCount(); ++i) {
      const std::string_view line = text.Raw(i);
      double value = 0;
      // from_chars reports success with a default errc, so only lines that parse fully as a double
      // are counted.
      numeric += std::from_chars(line.data(), line.data() + line.size(), value).ec == std::errc();
    }
    benchmark::DoNotOptimize(numeric);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.LineCount()));
}
BENCHMARK(BM_FromCharsEveryLine)->Unit(benchmark::kMillisecond);

}  // namespace
