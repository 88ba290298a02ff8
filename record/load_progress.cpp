#include "record/load_progress.h"

#include <algorithm>

namespace qta {
namespace {

// Reading the file counts for this share of the work, passing its lines for the rest.
constexpr double kReadingShare = 0.2;

double Share(std::size_t done, std::size_t all) {
  return all == 0 ? 1.0 : std::min(1.0, static_cast<double>(done) / static_cast<double>(all));
}

}  // namespace

void LoadProgress::BytesRead(std::size_t done, std::size_t size) {
  Reach(kReadingShare * Share(done, size));
}

void LoadProgress::LinePassed(std::size_t line, std::size_t count) {
  Reach(kReadingShare + (1 - kReadingShare) * Share(line, count));
}

void LoadProgress::Searching() const {
  if (cancelled_.load(std::memory_order_relaxed)) throw LoadCancelled();
}

void LoadProgress::Reach(double done) {
  Searching();
  // The share shown only grows, whatever order the checkpoints come in.
  if (done > Done()) done_.store(done, std::memory_order_relaxed);
}

}  // namespace qta
