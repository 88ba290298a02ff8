#pragma once

#include <filesystem>
#include <span>

#include "output/output_file.h"

namespace qta::cli {

// Writes the files of a command (`command`, its name in messages) into the folder `dir`, made
// where missing, all or none: nothing is written where OutputRefusal refuses any of them for
// `record`, and without `force` a file that turned up meanwhile is not replaced either. A refusal
// or failure is told on standard error. Returns whether the files were written.
bool WriteOutputSet(const char* command, const std::filesystem::path& dir,
                    const std::filesystem::path& record, std::span<const NamedBytes> files,
                    bool force);

}  // namespace qta::cli
