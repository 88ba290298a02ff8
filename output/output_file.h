#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qta {

// What writing a file does where its name is taken already. Only a regular file or a link is
// ever replaced: a folder, a device, a FIFO or a socket by the name refuses the file, its kind
// named ("同名管道已存在").
enum class WhenTaken {
  Replace,   // the file there is replaced; a link there is replaced, never written through
  Refuse,    // nothing is written ("文件已存在")
  NextName,  // the first free name of NAME-2.EXT, NAME-3.EXT, ... is taken instead
};

// How a file is written: what happens where its name is taken and, where given, the folder below
// which the path's folders are made where missing and entered without following a link, so that
// a link placed among them never leads the file elsewhere.
struct WriteRule {
  WriteRule(WhenTaken when_taken = WhenTaken::Replace, std::filesystem::path no_links_below = {})
      : when_taken(when_taken), no_links_below(std::move(no_links_below)) {}

  WhenTaken when_taken;
  std::filesystem::path no_links_below;
};

// Writes `bytes` as the file at `path` through a new temporary file in the same folder: written,
// flushed to the disk, then given its name in one step, as `rule` says. A new name is claimed by
// a rename that never replaces (or a link where the file system has no such rename), so two
// writers at once never take the same one. A failure (a missing folder, no permission, a full
// disk, a name the system cannot give a file) leaves `path` as it was and no temporary file
// behind. Returns the reason of a failure for the operator, or nothing; `written`, where given,
// receives the path written.
std::optional<std::string> WriteFileAtomically(const std::filesystem::path& path,
                                               std::string_view bytes, const WriteRule& rule = {},
                                               std::filesystem::path* written = nullptr);

// One file of a set written together: its name in the folder and its bytes.
struct NamedBytes {
  std::string name;
  std::string_view bytes;
};

// The file of a set that stopped the writing, and why.
struct FileFailure {
  std::filesystem::path path;
  std::string reason;
};

// Writes the files into `folder` all or none: each goes to a temporary file first, and only when
// all are written do they take their names (replacing or refusing as `when_taken` says; NextName
// is taken as Refuse). Where one cannot, the others give their names back (a file they replaced
// returns) and every temporary file goes, so the folder is left as it was.
std::optional<FileFailure> WriteFilesAtomically(const std::filesystem::path& folder,
                                                std::span<const NamedBytes> files,
                                                WhenTaken when_taken);

// Makes the folder `relative` below `base` with every folder on the way, entering each without
// following a link. Returns the reason of a failure (a link among them, no permission), or nothing.
std::optional<std::string> MakeFoldersBelow(const std::filesystem::path& base,
                                            const std::filesystem::path& relative);

// Why what goes by `path` must never be replaced by a file written there (it is no regular file
// and no link: a folder, a device, a FIFO, a socket), its kind named, or why no file can take its
// name (a Windows name kept for a device, a character a Windows name cannot hold); nothing where
// it may be.
std::optional<std::string> NotReplaceable(const std::filesystem::path& path);

// Whether the two paths name one existing file (the same device and inode), whatever links or
// spellings lead to it.
bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// Makes a write beyond the process's limit on file sizes fail, to be told as a full disk is,
// instead of ending the process at once. Called once at a program's start.
void LetWritesFailAtTheFileSizeLimit();

}  // namespace qta
