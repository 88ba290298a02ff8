#include "report/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

namespace qta {
namespace {

constexpr int kNameAttempts = 100;

// A name no other writer picks at the same moment: the process, a counter and a random part.
std::string TemporaryName(const std::filesystem::path& path) {
  static std::atomic<unsigned> counter{0};
  thread_local std::mt19937 random{std::random_device{}()};
  char suffix[48];
  std::snprintf(suffix, sizeof suffix, ".%d-%u-%08x.tmp", static_cast<int>(getpid()), ++counter,
                static_cast<unsigned>(random()));
  std::string name = ".";
  name += path.filename().string();
  name += suffix;
  return name;
}

// Gives the temporary file the name `target` unless a file goes by it. Returns 0 when it did,
// EEXIST when the name is taken, or the error that stopped it.
int PlaceWithoutReplacing(const std::filesystem::path& temporary,
                          const std::filesystem::path& target) {
  if (renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
    return 0;
  }
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // File systems without a rename that refuses to replace: a new link fails just the same where
  // the name is taken, and the temporary name goes afterwards.
  if (link(temporary.c_str(), target.c_str()) != 0) return errno;
  unlink(temporary.c_str());
  return 0;
}

// NAME-n.EXT beside NAME.EXT.
std::filesystem::path Numbered(const std::filesystem::path& path, int n) {
  std::filesystem::path numbered = path;
  numbered.replace_filename(path.stem().string() + "-" + std::to_string(n) +
                            path.extension().string());
  return numbered;
}

// Gives the temporary file its name as `when_taken` says; the name taken goes to `placed`.
// Returns 0, or the error that stopped it (EEXIST where the name is refused).
int Place(const std::filesystem::path& temporary, const std::filesystem::path& path,
          WhenTaken when_taken, std::filesystem::path& placed) {
  placed = path;
  switch (when_taken) {
    case WhenTaken::Replace:
      return rename(temporary.c_str(), path.c_str()) == 0 ? 0 : errno;
    case WhenTaken::Refuse:
      return PlaceWithoutReplacing(temporary, path);
    case WhenTaken::NextName:
      for (int n = 2;; ++n) {
        const int error = PlaceWithoutReplacing(temporary, placed);
        if (error != EEXIST) return error;
        placed = Numbered(path, n);
      }
  }
  return EINVAL;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

std::string FileErrorText(int error_number) {
  switch (error_number) {
    case ENOENT:
    case ENOTDIR:
      return "文件夹不存在";
    case EACCES:
    case EPERM:
      return "没有写入权限";
    case EROFS:
      return "磁盘只读";
    case ENOSPC:
    case EDQUOT:
      return "磁盘空间不足";
    case EISDIR:
      return "同名文件夹已存在";
    case ENAMETOOLONG:
      return "文件名过长";
    case EEXIST:
      return "文件已存在";
    default:
      return std::strerror(error_number);
  }
}

std::optional<std::string> WriteFileAtomically(const std::filesystem::path& path,
                                               std::string_view bytes, WhenTaken when_taken,
                                               std::filesystem::path* written) {
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  std::filesystem::path temporary;
  int fd = -1;
  for (int attempt = 1; fd < 0; ++attempt) {
    temporary = folder / TemporaryName(path);
    fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && (errno != EEXIST || attempt == kNameAttempts)) return FileErrorText(errno);
  }
  const bool written_out = WriteAll(fd, bytes) && fsync(fd) == 0;
  const int write_error = errno;
  if (close(fd) != 0 || !written_out) {
    const int error = written_out ? errno : write_error;
    unlink(temporary.c_str());
    return FileErrorText(error);
  }
  std::filesystem::path placed;
  if (const int error = Place(temporary, path, when_taken, placed); error != 0) {
    unlink(temporary.c_str());
    return FileErrorText(error);
  }
  if (written != nullptr) *written = placed;
  return std::nullopt;
}

bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  struct stat first {};
  struct stat second {};
  return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace qta
