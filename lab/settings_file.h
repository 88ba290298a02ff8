#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qta {

// The most bytes a settings file (the viewer's, the lab's) is read up to; a larger one is refused.
inline constexpr std::uintmax_t kSettingsFileLimit = std::uintmax_t{1} << 20;

// Writes a settings file (or the report-number counter) through a temporary file in its folder,
// made where missing. A link at `path` is followed, so that a settings file kept elsewhere and
// linked stays so; only a regular file is ever replaced: where the path leads to a device, a FIFO,
// a folder or a loop of links, nothing is written and the reason is returned.
std::optional<std::string> WriteSettingsFile(const std::filesystem::path& path,
                                             std::string_view bytes);

}  // namespace qta
