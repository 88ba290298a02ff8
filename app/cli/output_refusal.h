#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace qta::cli {

// Why a command must not write the file `output` for `record`: it is the record itself (the same
// file under any name or link), it is no regular file (a folder, a device, a FIFO, a socket: never
// replaced), or a file goes by its name and --force was not given. Nothing when it may.
std::optional<std::string> OutputRefusal(const std::filesystem::path& output,
                                         const std::filesystem::path& record, bool force);

}  // namespace qta::cli
