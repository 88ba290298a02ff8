#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "system/file_kind.h"

namespace qta {

// What goes by a name in a folder.
using EntryKind = FileKind;

// Causes of a failed write that the portable error conditions do not tell apart.
enum class OutputError {
  FileInUse = 1,  // another program holds the file open and keeps it from being replaced
  ReadOnlyFile,   // the file is marked read-only
};
std::error_code MakeErrorCode(OutputError error);

// Why the system can give no file the name `name`, in any folder: a name it keeps for a device,
// a character its names cannot hold (told with the name's own spelling); nothing where it can.
std::optional<std::string> NameRefusal(const std::string& name);

// A folder held open for writing files into it through temporary names: the file system's
// operations that output/output_file builds its writing on, one implementation per platform.
// Every name is a name in this folder; a folder that is renamed or replaced by a link meanwhile
// still receives the files, never the place it was moved to.
class OutputFolder {
 public:
  // The folder at `path`, found as the system finds paths (links followed).
  static OutputFolder Open(const std::filesystem::path& path, std::error_code& error);
  // The folder `relative` below `base`: `base` found as the system finds it, each folder below it
  // entered without following a link (a link there fails with
  // std::errc::too_many_symbolic_link_levels), and, with `make`, made where it is missing.
  static OutputFolder OpenBelow(const std::filesystem::path& base,
                                const std::filesystem::path& relative, bool make,
                                std::error_code& error);

  OutputFolder(OutputFolder&& other) noexcept;
  OutputFolder& operator=(OutputFolder&& other) noexcept;
  OutputFolder(const OutputFolder&) = delete;
  OutputFolder& operator=(const OutputFolder&) = delete;
  ~OutputFolder();

  bool IsOpen() const { return handle_ >= 0; }

  // What goes by `name` (a link is a link, not what it leads to); Missing where nothing can be
  // seen there.
  EntryKind KindOf(const std::string& name) const;
  // A new file holding `bytes`, written out to the disk, under a temporary name of fixed length
  // that marks it as this process's own. Returns the name, or an empty one with `error` set (and
  // nothing left behind).
  std::string WriteTemporary(std::string_view bytes, std::error_code& error) const;
  // `from` takes the name `to` where nothing goes by it; std::errc::file_exists where something
  // does, which stays as it is.
  std::error_code RenameNoReplace(const std::string& from, const std::string& to) const;
  // `from` takes the name `to`, and what went by `to` takes the name `from`, in one step as far
  // as the file system allows; `to` is never left without a file where the system replaces a name
  // in one step. A file with Windows' read-only mark is not replaced (OutputError::ReadOnlyFile).
  std::error_code Exchange(const std::string& from, const std::string& to) const;
  void Remove(const std::string& name) const;
  // Removes the temporary files that runs of this program on this machine left here when they
  // ended without cleaning up (killed outright): those whose process is gone.
  void RemoveStaleTemporaries() const;
  // Removes this process's own temporary files here, those being written among them. Called on an
  // interrupt (output/interrupts.h): on POSIX systems it makes system calls only, as a signal
  // handler may.
  void RemoveOwnTemporaries() const;

 private:
  explicit OutputFolder(std::intptr_t handle) : handle_(handle) {}

  std::intptr_t handle_ = -1;
};

}  // namespace qta
