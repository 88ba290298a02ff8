// Small files on POSIX systems: the kind looked at before and after a non-blocking open.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "system/small_file.h"

namespace qta {
namespace {

std::filesystem::file_type TypeOfMode(mode_t mode) {
  using std::filesystem::file_type;
  switch (mode & S_IFMT) {
    case S_IFREG:
      return file_type::regular;
    case S_IFDIR:
      return file_type::directory;
    case S_IFCHR:
      return file_type::character;
    case S_IFBLK:
      return file_type::block;
    case S_IFIFO:
      return file_type::fifo;
    case S_IFSOCK:
      return file_type::socket;
    default:
      return file_type::unknown;
  }
}

}  // namespace

std::FILE* OpenRegularFile(const std::filesystem::path& path, std::uintmax_t& size, FileKind& kind,
                           std::error_code& error) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0 ||
      (kind = KindOfType(TypeOfMode(status.st_mode))) != FileKind::Regular) {
    if (kind == FileKind::Regular) error = {errno, std::generic_category()};
    return nullptr;
  }
  // Without waiting: what was looked at may have been replaced by a FIFO since.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    error = {errno, std::generic_category()};
    return nullptr;
  }
  if (fstat(fd, &status) != 0 ||
      (kind = KindOfType(TypeOfMode(status.st_mode))) != FileKind::Regular) {
    if (kind == FileKind::Regular) error = {errno, std::generic_category()};
    close(fd);
    return nullptr;
  }
  size = static_cast<std::uintmax_t>(status.st_size);
  std::FILE* file = fdopen(fd, "rb");
  if (file == nullptr) {
    error = {errno, std::generic_category()};
    close(fd);
  }
  return file;
}

}  // namespace qta
