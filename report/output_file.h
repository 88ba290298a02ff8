#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qta {

// Writes `bytes` as the file at `path` through a new temporary file in the same folder: written,
// flushed to the disk, then renamed over `path`. A failure (a missing folder, no permission, a
// full disk) leaves `path` as it was and no temporary file behind; a link at `path` is replaced,
// never written through. Returns the reason of a failure for the operator, or nothing.
std::optional<std::string> WriteFileAtomically(const std::filesystem::path& path,
                                               std::string_view bytes);

// Whether the two paths name one existing file (the same device and inode), whatever links or
// spellings lead to it.
bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// The operator's text for a failed file operation's error number.
std::string FileErrorText(int error_number);

}  // namespace qta
