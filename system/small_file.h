#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "system/file_kind.h"

namespace qta {

// The small files an operator keeps beside the records (settings, fields, a counter, a logo) are
// read only where they are regular files: the kind is looked at before the file is opened, and it
// is opened without waiting, so that a FIFO or a device never holds the program up nor feeds it
// without end. Only up to `limit` bytes are read.
//
// Reads the file at `path` whole into `bytes`; returns why it could not be, for the operator
// ("不存在", "是管道，不是普通文件", "超过1 MB", ...), or nothing.
std::optional<std::string> ReadSmallFile(const std::filesystem::path& path, std::uintmax_t limit,
                                         std::string& bytes);
// The same file handed to `take` in pieces as they are read, so that a reader that keeps little
// of it never holds it whole. A file that turns out larger than `limit` is refused after the
// pieces of its first `limit` bytes.
std::optional<std::string> ReadSmallFileInPieces(const std::filesystem::path& path,
                                                 std::uintmax_t limit,
                                                 const std::function<void(std::string_view)>& take);

// Why a file of `kind` is not read ("是管道，不是普通文件"); nothing for a regular file.
std::optional<std::string> NotRegularFileText(FileKind kind);
// Why a path could not be looked at or opened, from the system's error ("不存在", "是循环的链接").
std::string FileOpenProblemText(const std::error_code& error);
// "超过1 MB" for a limit of 1 MiB.
std::string TooLargeText(std::uintmax_t limit);

// The system's side (small_file_posix.cpp, small_file_windows.cpp): the regular file at `path`
// opened for reading, its kind looked at before and after the opening, which never waits, and
// its size; or nullptr with `kind` (what is there where it is no regular file) or `error` set.
std::FILE* OpenRegularFile(const std::filesystem::path& path, std::uintmax_t& size, FileKind& kind,
                           std::error_code& error);

}  // namespace qta
