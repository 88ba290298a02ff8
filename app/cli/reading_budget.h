#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace qta::cli {

// The bytes of records that a batch's workers read at once: a record starts while those being
// read and it fit in the budget, or alone when nothing else is being read. With a budget of the
// largest record, a folder of large records is read one at a time and its memory stays that of
// one record, while small records still run side by side.
class ReadingBudget {
 public:
  explicit ReadingBudget(std::uintmax_t bytes) : bytes_(bytes) {}

  // Waits until a record of `size` bytes may be read, and counts it.
  void Take(std::uintmax_t size);
  // The record of `size` bytes has been read and reported.
  void Give(std::uintmax_t size);

 private:
  const std::uintmax_t bytes_;
  std::uintmax_t taken_ = 0;
  std::mutex mutex_;
  std::condition_variable given_;
};

}  // namespace qta::cli
