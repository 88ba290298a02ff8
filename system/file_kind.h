#pragma once

#include <filesystem>
#include <optional>
#include <system_error>

namespace qta {

// What goes by a name: a regular file, or what a file written or read there must not be taken
// for.
enum class FileKind {
  Missing,
  Regular,
  Link,
  Folder,
  CharacterDevice,
  BlockDevice,
  Fifo,
  Socket,
  Other,
};

// The kind of a file system's type (a link as a link).
FileKind KindOfType(std::filesystem::file_type type);

// The kind of what `path` leads to (links followed); Missing with `error` set where nothing can
// be looked at there (std::errc::no_such_file_or_directory where nothing is).
FileKind KindAt(const std::filesystem::path& path, std::error_code& error);

// The kind's name as messages name it ("管道"), for what is neither missing, a regular file nor
// a link; nothing for those.
std::optional<const char*> KindName(FileKind kind);

}  // namespace qta
