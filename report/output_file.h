#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qta {

// What writing a file does where its name is taken already.
enum class WhenTaken {
  Replace,   // the file there is replaced; a link there is replaced, never written through
  Refuse,    // nothing is written ("文件已存在")
  NextName,  // the first free name of NAME-2.EXT, NAME-3.EXT, ... is taken instead
};

// Writes `bytes` as the file at `path` through a new temporary file in the same folder: written,
// flushed to the disk, then given its name in one step, as `when_taken` says. A new name is
// claimed by a rename that never replaces (or a link where the file system has no such rename),
// so two writers at once never take the same one. A failure (a missing folder, no permission, a
// full disk) leaves `path` as it was and no temporary file behind. Returns the reason of a
// failure for the operator, or nothing; `written`, where given, receives the path written.
std::optional<std::string> WriteFileAtomically(const std::filesystem::path& path,
                                               std::string_view bytes,
                                               WhenTaken when_taken = WhenTaken::Replace,
                                               std::filesystem::path* written = nullptr);

// Whether the two paths name one existing file (the same device and inode), whatever links or
// spellings lead to it.
bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// The operator's text for a failed file operation's error number.
std::string FileErrorText(int error_number);

}  // namespace qta
