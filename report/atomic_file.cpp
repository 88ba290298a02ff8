#include "report/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>

namespace qta {
namespace {

// The error of writing `target`: what() reads "cannot write TARGET: REASON".
[[noreturn]] void ThrowWriteError(const std::filesystem::path& target, int code = errno) {
  throw std::system_error(code, std::generic_category(), "cannot write " + target.string());
}

// A new file beside the target, removed again unless it was renamed into place.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::filesystem::path& target) : target_(target) {
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::random_device entropy;
    constexpr int kAttempts = 100;
    for (int attempt = 1; fd_ < 0; ++attempt) {
      char name[32];
      std::snprintf(name, sizeof name, ".qta-%08x%08x.tmp", entropy(), entropy());
      const std::filesystem::path candidate = folder / name;
      // O_EXCL: a name that is taken, a link included, is never opened.
      fd_ = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd_ >= 0) {
        path_ = candidate;
      } else if (errno != EEXIST || attempt == kAttempts) {
        ThrowWriteError(target);
      }
    }
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (fd_ >= 0) close(fd_);
    if (!path_.empty()) unlink(path_.c_str());
  }

  const std::filesystem::path& Path() const { return path_; }

  // Writes all the bytes and puts them on the disk.
  void WriteAll(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t written = write(fd_, bytes.data(), bytes.size());
      if (written < 0) {
        if (errno == EINTR) continue;
        ThrowWriteError(target_);
      }
      bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    if (fsync(fd_) != 0) ThrowWriteError(target_);
    const int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0) ThrowWriteError(target_);
  }

  // The file now goes by another name: nothing is left to remove.
  void Renamed() { path_.clear(); }

 private:
  std::filesystem::path target_;
  std::filesystem::path path_;
  int fd_ = -1;
};

// Gives the temporary file the name `target` unless that names a file already; false then.
bool PlaceWithoutReplacing(TemporaryFile& file, const std::filesystem::path& target) {
  if (renameat2(AT_FDCWD, file.Path().c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
    file.Renamed();
    return true;
  }
  if (errno == EEXIST) return false;
  if (errno != EINVAL && errno != ENOSYS) ThrowWriteError(target);
  // File systems without a rename that refuses to replace: a new link to the file fails just
  // the same where the name is taken; the temporary name is removed afterwards.
  if (link(file.Path().c_str(), target.c_str()) == 0) return true;
  if (errno == EEXIST) return false;
  ThrowWriteError(target);
}

// NAME-n.EXT beside NAME.EXT.
std::filesystem::path Numbered(const std::filesystem::path& path, int n) {
  std::filesystem::path numbered = path;
  numbered.replace_filename(path.stem().string() + "-" + std::to_string(n) +
                            path.extension().string());
  return numbered;
}

}  // namespace

std::filesystem::path WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                          WhenTaken when_taken) {
  TemporaryFile file(path);
  file.WriteAll(bytes);
  switch (when_taken) {
    case WhenTaken::Replace:
      if (std::rename(file.Path().c_str(), path.c_str()) != 0) {
        ThrowWriteError(path);
      }
      file.Renamed();
      return path;
    case WhenTaken::Refuse:
      if (!PlaceWithoutReplacing(file, path)) {
        ThrowWriteError(path, EEXIST);
      }
      return path;
    case WhenTaken::NextName:
      for (int n = 1;; ++n) {
        const std::filesystem::path candidate = n == 1 ? path : Numbered(path, n);
        if (PlaceWithoutReplacing(file, candidate)) return candidate;
      }
  }
  return path;
}

}  // namespace qta
