// Writing files on POSIX systems (Linux): a folder is held as a descriptor and every file
// operation is made relative to it.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "output/output_file.h"
#include "output/output_folder.h"
#include "output/temporary_name.h"

namespace qta {
namespace {

// A descriptor that names a folder without reading it, where the system has one.
#ifdef O_PATH
constexpr int kFolderHandle = O_PATH;
#else
constexpr int kFolderHandle = O_RDONLY;
#endif

constexpr int kNameAttempts = 100;  // temporary names tried before giving up

std::error_code LastError() {
  // A full quota is a full disk to whoever writes.
  return {errno == EDQUOT ? ENOSPC : errno, std::generic_category()};
}

// Processes whose numbers can be compared with this one's: the same machine and the same
// namespace of process numbers. Their temporary files carry this tag.
std::uint32_t MachineTag() {
  static const std::uint32_t tag = [] {
    char identity[512] = {};
    gethostname(identity, 255);
    const std::size_t host = std::char_traits<char>::length(identity);
    const ssize_t space =
        readlink("/proc/self/ns/pid", identity + host, sizeof identity - host - 1);
    const std::size_t size = host + static_cast<std::size_t>(std::max<ssize_t>(space, 0));
    return MachineTagOf(identity, size);
  }();
  return tag;
}

std::string TemporaryName() {
  return qta::TemporaryName(MachineTag(), static_cast<std::uint32_t>(getpid()));
}

// The process that wrote the temporary file `name`, where it is one of this machine's.
std::optional<pid_t> WriterOf(std::string_view name) {
  const std::optional<std::uint32_t> writer = WriterOfTemporary(name, MachineTag());
  if (!writer) return std::nullopt;
  return static_cast<pid_t>(*writer);
}

bool IsRunning(pid_t pid) { return kill(pid, 0) == 0 || errno == EPERM; }

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Enters the folder `name` below `parent` without following a link.
int EnterFolder(int parent, const std::string& name, std::error_code& error) {
  const int fd = openat(parent, name.c_str(), kFolderHandle | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  struct stat status {};
  if (fd >= 0 && fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) return fd;
  error = LastError();
  if (fd >= 0) close(fd);
  if (fstatat(parent, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(status.st_mode)) {
    error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
  }
  return -1;
}

}  // namespace

void LetWritesFailAtTheFileSizeLimit() { std::signal(SIGXFSZ, SIG_IGN); }

// A file name holds any byte but '/' and NUL, which a path's file name never holds.
std::optional<std::string> NameRefusal(const std::string&) { return std::nullopt; }

OutputFolder OutputFolder::Open(const std::filesystem::path& path, std::error_code& error) {
  // Known before anything is written, so that RemoveOwnTemporaries, in a signal handler, finds it.
  MachineTag();
  const int fd = open(path.c_str(), kFolderHandle | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) error = LastError();
  return OutputFolder(fd);
}

OutputFolder OutputFolder::OpenBelow(const std::filesystem::path& base,
                                     const std::filesystem::path& relative, bool make,
                                     std::error_code& error) {
  OutputFolder folder = Open(base, error);
  for (const std::filesystem::path& part : relative) {
    if (!folder.IsOpen()) break;
    const std::string name = part.string();
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      error = std::make_error_code(std::errc::invalid_argument);
      return OutputFolder(-1);
    }
    const int parent = static_cast<int>(folder.handle_);
    if (make && mkdirat(parent, name.c_str(), 0777) != 0 && errno != EEXIST) {
      error = LastError();
      return OutputFolder(-1);
    }
    folder = OutputFolder(EnterFolder(parent, name, error));
  }
  return folder;
}

OutputFolder::OutputFolder(OutputFolder&& other) noexcept
    : handle_(std::exchange(other.handle_, -1)) {}

OutputFolder& OutputFolder::operator=(OutputFolder&& other) noexcept {
  if (this != &other) {
    if (IsOpen()) close(static_cast<int>(handle_));
    handle_ = std::exchange(other.handle_, -1);
  }
  return *this;
}

OutputFolder::~OutputFolder() {
  if (IsOpen()) close(static_cast<int>(handle_));
}

EntryKind OutputFolder::KindOf(const std::string& name) const {
  struct stat status {};
  if (fstatat(static_cast<int>(handle_), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
    return EntryKind::Missing;
  }
  switch (status.st_mode & S_IFMT) {
    case S_IFREG:
      return EntryKind::Regular;
    case S_IFLNK:
      return EntryKind::Link;
    case S_IFDIR:
      return EntryKind::Folder;
    case S_IFCHR:
      return EntryKind::CharacterDevice;
    case S_IFBLK:
      return EntryKind::BlockDevice;
    case S_IFIFO:
      return EntryKind::Fifo;
    case S_IFSOCK:
      return EntryKind::Socket;
    default:
      return EntryKind::Other;
  }
}

std::string OutputFolder::WriteTemporary(std::string_view bytes, std::error_code& error) const {
  const int folder = static_cast<int>(handle_);
  for (int attempt = 1;; ++attempt) {
    const std::string name = TemporaryName();
    const int fd =
        openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST && attempt < kNameAttempts) continue;
      error = LastError();
      return {};
    }
    const bool written = WriteAll(fd, bytes) && fsync(fd) == 0;
    std::error_code failure = LastError();
    const bool closed = close(fd) == 0;
    if (written && closed) return name;
    error = written ? LastError() : failure;
    unlinkat(folder, name.c_str(), 0);
    return {};
  }
}

std::error_code OutputFolder::RenameNoReplace(const std::string& from,
                                              const std::string& to) const {
  const int folder = static_cast<int>(handle_);
  if (renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0) return {};
  if (errno != EINVAL && errno != ENOSYS) return LastError();
  // File systems without a rename that refuses to replace: a new link fails just the same where
  // the name is taken, and the temporary name goes afterwards.
  if (linkat(folder, from.c_str(), folder, to.c_str(), 0) != 0) return LastError();
  unlinkat(folder, from.c_str(), 0);
  return {};
}

std::error_code OutputFolder::Exchange(const std::string& from, const std::string& to) const {
  const int folder = static_cast<int>(handle_);
  if (renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_EXCHANGE) == 0) return {};
  if (errno != EINVAL && errno != ENOSYS) return LastError();
  // File systems without an exchange: what goes by `to` steps aside first, so that it can come
  // back should `from` not take its place.
  const std::string aside = TemporaryName();
  if (renameat(folder, to.c_str(), folder, aside.c_str()) != 0) return LastError();
  if (renameat(folder, from.c_str(), folder, to.c_str()) != 0) {
    const std::error_code error = LastError();
    renameat(folder, aside.c_str(), folder, to.c_str());
    return error;
  }
  renameat(folder, aside.c_str(), folder, from.c_str());
  return {};
}

void OutputFolder::Remove(const std::string& name) const {
  unlinkat(static_cast<int>(handle_), name.c_str(), 0);
}

void OutputFolder::RemoveStaleTemporaries() const {
  const int folder = static_cast<int>(handle_);
  const int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return;
  DIR* const entries = fdopendir(listing);
  if (entries == nullptr) {
    close(listing);
    return;
  }
  while (const dirent* entry = readdir(entries)) {
    const std::optional<pid_t> writer = WriterOf(entry->d_name);
    if (!writer || *writer == getpid() || IsRunning(*writer)) continue;
    struct stat status {};
    if (fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(status.st_mode)) {
      unlinkat(folder, entry->d_name, 0);
    }
  }
  closedir(entries);
}

void OutputFolder::RemoveOwnTemporaries() const {
  const int folder = static_cast<int>(handle_);
  const int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return;
  const pid_t self = getpid();
  alignas(dirent64) char entries[4096];
  for (ssize_t size; (size = getdents64(listing, entries, sizeof entries)) > 0;) {
    for (ssize_t at = 0; at < size;) {
      const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
      const std::optional<pid_t> writer = WriterOf(entry->d_name);
      if (writer && *writer == self) unlinkat(folder, entry->d_name, 0);
      at += entry->d_reclen;
    }
  }
  close(listing);
}

}  // namespace qta
