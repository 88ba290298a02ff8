#pragma once

#include <atomic>
#include <cstddef>
#include <exception>

namespace qta {

// The end of a load that the operator cancelled while it was being read.
class LoadCancelled : public std::exception {
 public:
  const char* what() const noexcept override { return "load cancelled"; }
};

// How far the reading of a record has come, shared between the thread that reads it and the one
// that waits for it: the share of the work done, and a request to stop, which the reading honours
// at its next checkpoint by throwing LoadCancelled.
class LoadProgress {
 public:
  // The share of the work done, from 0 to 1.
  double Done() const { return done_.load(std::memory_order_relaxed); }
  void Cancel() { cancelled_.store(true, std::memory_order_relaxed); }

  // Checkpoints of the reading: `done` bytes of a file of `size` read, `line` of `count` lines
  // read, or a search for a line on its way. Each throws LoadCancelled once the load has been
  // cancelled.
  void BytesRead(std::size_t done, std::size_t size);
  void LinePassed(std::size_t line, std::size_t count);
  void Searching() const;

 private:
  void Reach(double done);

  std::atomic<double> done_{0};
  std::atomic<bool> cancelled_{false};
};

}  // namespace qta
