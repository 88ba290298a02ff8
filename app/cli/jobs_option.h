#pragma once

#include <optional>
#include <string>

namespace qta::cli {

// The value of --jobs: a whole number from 1 to 256, or nothing.
std::optional<unsigned> ParseJobs(const std::string& text);

// The machine's cores, the default of --jobs.
unsigned MachineCores();

// The workers a command (batch, index) runs on: as many as asked, but no more than the machine's
// cores, each of which holds a record in memory at once; a smaller number is told on standard
// error.
unsigned Workers(const char* command, unsigned asked);

}  // namespace qta::cli
