/*
 * Parses the --jobs value and caps the workers at the machine's cores. MachineCores is both the
 * default and the cap, and a cap applied is noted on standard error.
 */
#include "app/cli/jobs_option.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <thread>

#include "system/console_text.h"

namespace qta::cli {

std::optional<unsigned> ParseJobs(const std::string& text) {
  unsigned jobs = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), jobs);
  // The whole text must be the number: "4x", " 4" and "+4" are refused, as are 0 and 300.
  if (error != std::errc() || end != text.data() + text.size() || jobs < 1 || jobs > 256) {
    return std::nullopt;
  }
  return jobs;
}

// hardware_concurrency gives 0 when it cannot tell; that counts as one core.
unsigned MachineCores() { return std::max(1u, std::thread::hardware_concurrency()); }

unsigned Workers(const char* command, unsigned asked) {
  const unsigned cores = MachineCores();
  if (asked <= cores) return asked;
  PrintText(stderr, "qta-cli %s: note: --jobs %u is more than the %u cores; %u run at once\n",
            command, asked, cores, cores);
  return cores;
}

}  // namespace qta::cli
