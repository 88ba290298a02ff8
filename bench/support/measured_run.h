#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/run_quietly.h"

namespace qta::bench {

inline double Seconds(const timeval& time) { return time.tv_sec + time.tv_usec * 1e-6; }

inline double Megabytes(double bytes) { return bytes / (1 << 20); }

// The maximum resident set size in kilobytes from the report of /usr/bin/time -v.
inline double PeakKilobytes(const std::string& report) {
  constexpr std::string_view kLabel = "Maximum resident set size (kbytes): ";
  std::ifstream in(report);
  for (std::string line; std::getline(in, line);) {
    const std::size_t at = line.find(kLabel);
    if (at != std::string::npos) return std::stod(line.substr(at + kLabel.size()));
  }
  return 0;
}

// Runs the command under /usr/bin/time -v once per iteration, expecting `status`. Its CPU time
// (user and system, which wait4 reports with time's own millisecond) is the iteration's time. Its
// peak memory, as time reports it, is a counter beside the budget of twice the record's size and
// 30 MB: a process started straight from this large one would count this one's memory as its own
// at the start.
inline void RunMeasured(benchmark::State& state, const std::string& record,
                        const std::vector<std::string>& command, int status = 0) {
  const std::string report =
      (std::filesystem::temp_directory_path() / "qta_bench_peak_memory.txt").string();
  std::vector<std::string> timed = {"/usr/bin/time", "-v", "-o", report};
  timed.insert(timed.end(), command.begin(), command.end());
  double peak = 0;
  RunQuietly(
      state, timed,
      [&](const rusage& usage) {
        state.SetIterationTime(Seconds(usage.ru_utime) + Seconds(usage.ru_stime));
        peak = std::max(peak, Megabytes(PeakKilobytes(report) * 1024));
      },
      status);
  const double file = Megabytes(static_cast<double>(std::filesystem::file_size(record)));
  state.counters["peak_MB"] = peak;
  state.counters["file_MB"] = file;
  state.counters["budget_MB"] = 2 * file + 30;
}

}  // namespace qta::bench
