/*
 * Take and Give share taken_ under mutex_; each Give wakes every waiting Take to recheck whether
 * its record now fits.
 */
#include "app/cli/reading_budget.h"

namespace qta::cli {

void ReadingBudget::Take(std::uintmax_t size) {
  std::unique_lock lock(mutex_);
  given_.wait(lock, [&] { return taken_ == 0 || taken_ + size <= bytes_; });
  taken_ += size;
}

void ReadingBudget::Give(std::uintmax_t size) {
  {
    const std::lock_guard lock(mutex_);
    taken_ -= size;
  }
  given_.notify_all();
}

}  // namespace qta::cli
