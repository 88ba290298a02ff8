#pragma once

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <mutex>
#include <string>

namespace qta::cli {

// The progress of a batch on a stream: on a terminal one line redrawn in place with a bar, the
// count, the rate and the time left; elsewhere one plain line per finished record. Safe to call
// from several workers.
class BatchProgress {
 public:
  BatchProgress(std::FILE* out, std::size_t total);

  // A record has finished; `outcome` says how ("reported", or the message).
  void Finished(const std::string& path, const std::string& outcome);
  // Ends the bar's line on a terminal.
  void Close();

 private:
  std::string BarLine() const;

  std::FILE* out_;
  bool terminal_;
  std::size_t total_;
  std::size_t done_ = 0;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point last_drawn_{};
  std::mutex mutex_;
};

}  // namespace qta::cli
