/*
 * Reports a batch's progress from several workers, with each call under one mutex. Finished counts
 * a record, then either prints a plain numbered line or, on a terminal, redraws one bar line in
 * place, at most every 100 ms and always at the last record. BarLine derives the fill, rate and
 * time left from the count and the time since construction.
 */
#include "app/cli/batch_progress.h"

#include <cmath>

#include "system/console_text.h"

namespace qta::cli {
namespace {

constexpr int kBarWidth = 30;
// A terminal's line is redrawn at most this often, and at the last record.
constexpr std::chrono::milliseconds kRedrawInterval{100};

// Rounds to whole seconds before splitting, so 125.6 s prints 2:06; minutes are not capped, so
// 3725 s prints 62:05.
std::string Duration(double seconds) {
  const long whole = std::lround(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
  return text;
}

}  // namespace

BatchProgress::BatchProgress(std::FILE* out, std::size_t total)
    : out_(out),
      terminal_(IsTerminal(out)),
      total_(total),
      start_(std::chrono::steady_clock::now()) {}

void BatchProgress::Finished(const std::string& path, const std::string& outcome) {
  const std::lock_guard<std::mutex> lock(mutex_);
  ++done_;
  if (!terminal_) {
    PrintText(out_, "%zu/%zu %s: %s\n", done_, total_, path.c_str(), outcome.c_str());
    return;
  }
  const auto now = std::chrono::steady_clock::now();
  // last_drawn_ starts at the clock's epoch, so the first record always draws; later ones within
  // 100 ms of the last draw are skipped unless they complete the total.
  if (done_ < total_ && now - last_drawn_ < kRedrawInterval) return;
  last_drawn_ = now;
  PrintText(out_, "\r%s", BarLine().c_str());
  std::fflush(out_);
}

void BatchProgress::Close() {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (terminal_ && done_ > 0) WriteText(out_, "\n");
}

std::string BatchProgress::BarLine() const {
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  const double rate = seconds > 0 ? static_cast<double>(done_) / seconds : 0;
  // Integer division floors the fill: 7 of 20 records gives 210 / 20 = 10 marks. A total of zero
  // shows a full bar rather than dividing by zero.
  const int filled = total_ == 0 ? kBarWidth : static_cast<int>(kBarWidth * done_ / total_);
  std::string line(1, '[');
  line.append(static_cast<std::size_t>(filled), '#');
  line.append(static_cast<std::size_t>(kBarWidth - filled), '-');
  line.append("] ");
  char figures[96];
  const double left = rate > 0 ? static_cast<double>(total_ - done_) / rate : 0;
  std::snprintf(figures, sizeof figures, "%zu/%zu  %.1f records/s  %s left ", done_, total_, rate,
                Duration(left).c_str());
  return line + figures;
}

}  // namespace qta::cli
