#include "output/output_file.h"

#include <mutex>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include "output/interrupts.h"
#include "output/output_folder.h"
#include "system/native_path.h"

namespace qta {
namespace {

namespace fs = std::filesystem;

constexpr char kNameTaken[] = "文件已存在";

// The causes the systems' error numbers do not name, as their own category.
class OutputErrorCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "qta output"; }
  std::string message(int value) const override {
    switch (static_cast<OutputError>(value)) {
      case OutputError::FileInUse:
        return "the file is in use by another program";
      case OutputError::ReadOnlyFile:
        return "the file is read-only";
    }
    return "unknown output error";
  }
};

std::string FileErrorText(const std::error_code& error) {
  if (error == MakeErrorCode(OutputError::FileInUse)) return "文件正被其他程序使用";
  if (error == MakeErrorCode(OutputError::ReadOnlyFile)) return "文件只读";
  if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory) {
    return "文件夹不存在";
  }
  if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted) {
    return "没有写入权限";
  }
  if (error == std::errc::read_only_file_system) return "磁盘只读";
  if (error == std::errc::no_space_on_device) return "磁盘空间不足";
  if (error == std::errc::file_too_large) return "文件超出大小限制";
  if (error == std::errc::is_a_directory) return "同名文件夹已存在";
  if (error == std::errc::filename_too_long) return "文件名过长";
  if (error == std::errc::file_exists) return kNameTaken;
  if (error == std::errc::too_many_symbolic_link_levels) return "路径中有不能跟随的链接";
  return error.message();
}

// Why a file written must not replace what is of `kind` (neither a regular file nor a link), or
// nothing.
std::optional<std::string> KindRefusal(EntryKind kind) {
  const std::optional<const char*> name = KindName(kind);
  if (!name) return std::nullopt;
  return std::string("同名") + *name + "已存在";
}

// NAME-n.EXT for NAME.EXT.
std::string Numbered(const std::string& name, int n) {
  const fs::path path = NativePath(name);
  return path.stem().string() + "-" + std::to_string(n) + path.extension().string();
}

// Removes what runs that are gone left in the folder at `where`, the first time this process
// writes there.
void RemoveStaleTemporariesOnce(const OutputFolder& folder, const fs::path& where) {
  static std::mutex mutex;
  static std::set<fs::path> looked_at;
  {
    const std::lock_guard lock(mutex);
    if (!looked_at.insert(where).second) return;
  }
  folder.RemoveStaleTemporaries();
}

// A file of a set on its way to its name.
struct Pending {
  std::string name;
  std::string temporary;
  bool placed = false;
  bool swapped = false;  // what went by the name now goes by the temporary one
};

// Gives the temporary file its name as `when_taken` says (Replace or Refuse). Returns why it
// cannot.
std::optional<std::string> Place(const OutputFolder& folder, Pending& file, WhenTaken when_taken) {
  std::error_code error = folder.RenameNoReplace(file.temporary, file.name);
  if (error == std::errc::file_exists && when_taken == WhenTaken::Replace) {
    error = folder.Exchange(file.temporary, file.name);
    // What stood there is looked at once it has stepped aside, so that nothing put there since
    // the first look is replaced unless it may be.
    if (!error) {
      if (std::optional<std::string> refusal = KindRefusal(folder.KindOf(file.temporary))) {
        folder.Exchange(file.temporary, file.name);
        return refusal;
      }
      file.swapped = true;
    }
  }
  if (error == std::errc::file_exists) {
    return KindRefusal(folder.KindOf(file.name)).value_or(kNameTaken);
  }
  if (error) return FileErrorText(error);
  file.placed = true;
  return std::nullopt;
}

// Takes back what Place did: a file replaced returns to its name, a new one goes.
void GiveBack(const OutputFolder& folder, const Pending& file) {
  if (file.swapped) {
    folder.Exchange(file.temporary, file.name);
  } else if (file.placed) {
    folder.Remove(file.name);
  }
}

std::optional<FileFailure> WriteAllOrNone(const OutputFolder& folder, const fs::path& where,
                                          std::span<const NamedBytes> files, WhenTaken when_taken) {
  const auto failure = [&](const std::string& name, std::string reason) {
    return FileFailure{where / NativePath(name), std::move(reason)};
  };
  RemoveStaleTemporariesOnce(folder, where);
  const WritingInto writing(folder);
  for (const NamedBytes& file : files) {
    if (std::optional<std::string> refusal = NameRefusal(file.name)) {
      return failure(file.name, *refusal);
    }
    const EntryKind kind = folder.KindOf(file.name);
    if (std::optional<std::string> refusal = KindRefusal(kind)) return failure(file.name, *refusal);
    if (when_taken != WhenTaken::Replace && kind != EntryKind::Missing) {
      return failure(file.name, kNameTaken);
    }
  }
  std::optional<FileFailure> stop;
  std::vector<Pending> pending;
  for (const NamedBytes& file : files) {
    std::error_code error;
    std::string temporary = folder.WriteTemporary(file.bytes, error);
    if (error) {
      stop = failure(file.name, FileErrorText(error));
      break;
    }
    pending.push_back({file.name, std::move(temporary)});
  }
  // The names are placed all, or given back all, before an interrupt ends the program.
  const PlacingNames placing;
  for (Pending& file : pending) {
    if (stop) break;
    if (std::optional<std::string> refusal = Place(folder, file, when_taken)) {
      stop = failure(file.name, *refusal);
    }
  }
  // On success the temporary names hold the files replaced; on a failure, the new files.
  for (const Pending& file : pending) {
    if (stop) GiveBack(folder, file);
    folder.Remove(file.temporary);
  }
  return stop;
}

// One file under `name` or, where it is taken, the first free NAME-2.EXT, NAME-3.EXT, ...; the
// name taken goes to `placed`.
std::optional<std::string> WriteUnderFreeName(const OutputFolder& folder, const fs::path& where,
                                              const std::string& name, std::string_view bytes,
                                              std::string& placed) {
  if (std::optional<std::string> refusal = NameRefusal(name)) return refusal;
  RemoveStaleTemporariesOnce(folder, where);
  const WritingInto writing(folder);
  std::error_code error;
  const std::string temporary = folder.WriteTemporary(bytes, error);
  if (error) return FileErrorText(error);
  const PlacingNames placing;
  placed = name;
  for (int n = 2; (error = folder.RenameNoReplace(temporary, placed)) == std::errc::file_exists;
       ++n) {
    placed = Numbered(name, n);
  }
  if (!error) return std::nullopt;
  folder.Remove(temporary);
  return FileErrorText(error);
}

fs::path FolderPathOf(const fs::path& path) {
  return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

OutputFolder FolderOf(const fs::path& path, const WriteRule& rule, std::error_code& error) {
  const fs::path parent = FolderPathOf(path);
  if (rule.no_links_below.empty()) return OutputFolder::Open(parent, error);
  fs::path relative = parent.lexically_relative(rule.no_links_below);
  // A folder that does not lie below is refused as a way out of it.
  if (relative.empty()) relative = "..";
  return OutputFolder::OpenBelow(rule.no_links_below, relative, true, error);
}

}  // namespace

std::error_code MakeErrorCode(OutputError error) {
  static const OutputErrorCategory category;
  return {static_cast<int>(error), category};
}

std::optional<std::string> WriteFileAtomically(const fs::path& path, std::string_view bytes,
                                               const WriteRule& rule, fs::path* written) {
  const std::string name = path.filename().string();
  if (name.empty() || name == "." || name == "..") {
    return FileErrorText(std::make_error_code(std::errc::is_a_directory));
  }
  std::error_code error;
  const OutputFolder folder = FolderOf(path, rule, error);
  if (error) return FileErrorText(error);
  std::string placed = name;
  const NamedBytes file[] = {{name, bytes}};
  const fs::path where = FolderPathOf(path);
  if (rule.when_taken == WhenTaken::NextName) {
    if (std::optional<std::string> failure =
            WriteUnderFreeName(folder, where, name, bytes, placed)) {
      return failure;
    }
  } else if (std::optional<FileFailure> failure =
                 WriteAllOrNone(folder, where, file, rule.when_taken)) {
    return failure->reason;
  }
  if (written != nullptr) *written = path.parent_path() / NativePath(placed);
  return std::nullopt;
}

std::optional<FileFailure> WriteFilesAtomically(const fs::path& folder_path,
                                                std::span<const NamedBytes> files,
                                                WhenTaken when_taken) {
  std::error_code error;
  const OutputFolder folder = OutputFolder::Open(folder_path, error);
  if (error) return FileFailure{folder_path, FileErrorText(error)};
  return WriteAllOrNone(folder, folder_path, files,
                        when_taken == WhenTaken::Replace ? WhenTaken::Replace : WhenTaken::Refuse);
}

std::optional<std::string> MakeFoldersBelow(const fs::path& base, const fs::path& relative) {
  std::error_code error;
  OutputFolder::OpenBelow(base, relative, true, error);
  if (error) return FileErrorText(error);
  return std::nullopt;
}

std::optional<std::string> NotReplaceable(const fs::path& path) {
  const std::string name = path.filename().string();
  if (std::optional<std::string> refusal = name.empty() ? std::nullopt : NameRefusal(name)) {
    return refusal;
  }
  std::error_code error;
  const fs::file_status status = fs::symlink_status(path, error);
  return KindRefusal(KindOfType(status.type()));
}

bool IsSameFile(const fs::path& a, const fs::path& b) {
  std::error_code error;
  return fs::equivalent(a, b, error) && !error;
}

}  // namespace qta
