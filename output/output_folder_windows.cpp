// Writing files on Windows: a folder is held open (so that it cannot be renamed or removed while
// files are written into it) and every file goes by its full path in that folder.
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "output/output_file.h"
#include "output/output_folder.h"
#include "output/temporary_name.h"
#include "system/native_path.h"

namespace qta {
namespace {

constexpr int kNameAttempts = 100;  // temporary names tried before giving up

// The folder behind an OutputFolder's handle: the open folder and its path.
struct HeldFolder {
  HANDLE handle;
  std::filesystem::path path;
};

HeldFolder* Held(std::intptr_t handle) { return reinterpret_cast<HeldFolder*>(handle); }

// Windows' error numbers as the portable conditions the messages are chosen by.
std::error_code PortableError(DWORD code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_DIRECTORY:
      return std::make_error_code(std::errc::no_such_file_or_directory);
    case ERROR_ACCESS_DENIED:
      return std::make_error_code(std::errc::permission_denied);
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return MakeErrorCode(OutputError::FileInUse);
    case ERROR_WRITE_PROTECT:
      return std::make_error_code(std::errc::read_only_file_system);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return std::make_error_code(std::errc::no_space_on_device);
    case ERROR_FILE_TOO_LARGE:
      return std::make_error_code(std::errc::file_too_large);
    case ERROR_FILENAME_EXCED_RANGE:
      return std::make_error_code(std::errc::filename_too_long);
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return std::make_error_code(std::errc::file_exists);
    case ERROR_CANT_RESOLVE_FILENAME:
      return std::make_error_code(std::errc::too_many_symbolic_link_levels);
    default:
      return {static_cast<int>(code), std::system_category()};
  }
}

std::error_code LastError() { return PortableError(GetLastError()); }

// The UTF-16 units of the longest name in a folder (NTFS, FAT's long names, exFAT).
constexpr std::size_t kLongestName = 255;

// The part of a name that Windows takes for a device: what comes before the first dot, without
// the spaces at its end.
std::string DevicePart(const std::string& name) {
  std::string stem = name.substr(0, name.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  return stem;
}

// The names Windows keeps for its devices in every folder (CON, NUL, COM1, ...), whatever follows
// a dot; the serial and parallel ports also with 0 and the superscript digits ¹, ² and ³.
bool IsDeviceName(const std::string& name) {
  std::string stem = DevicePart(name);
  std::transform(stem.begin(), stem.end(), stem.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL" || stem == "CONIN$" ||
      stem == "CONOUT$") {
    return true;
  }
  if (!stem.starts_with("COM") && !stem.starts_with("LPT")) return false;
  const std::string_view port = std::string_view(stem).substr(3);
  return (port.size() == 1 && port[0] >= '0' && port[0] <= '9') || port == "\u00b9" ||
         port == "\u00b2" || port == "\u00b3";
}

// The characters of `name` that no Windows name holds, each once, as they are told: the printable
// ones themselves, a control character by its code.
std::string ForbiddenCharacters(const std::string& name) {
  std::string seen;
  std::string told;
  for (const char c : name) {
    const auto code = static_cast<unsigned char>(c);
    const bool forbidden =
        code < 0x20 || std::string_view("<>:\"|?*\\/").find(c) != std::string_view::npos;
    if (!forbidden || seen.find(c) != std::string::npos) continue;
    seen += c;
    if (!told.empty()) told += ' ';
    char text[8] = {c, '\0'};
    if (code < 0x20) std::snprintf(text, sizeof text, "U+%04X", code);
    told += text;
  }
  return told;
}

std::uint32_t MachineTag() {
  static const std::uint32_t tag = [] {
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
    GetComputerNameW(name, &size);
    return MachineTagOf(name, size);
  }();
  return tag;
}

std::string TemporaryName() {
  return qta::TemporaryName(MachineTag(), static_cast<std::uint32_t>(GetCurrentProcessId()));
}

// The process that wrote the temporary file `name`, where it is one of this machine's.
std::optional<DWORD> WriterOf(std::string_view name) {
  const std::optional<std::uint32_t> writer = WriterOfTemporary(name, MachineTag());
  if (!writer) return std::nullopt;
  return static_cast<DWORD>(*writer);
}

bool IsRunning(DWORD pid) {
  const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (process == nullptr) return GetLastError() == ERROR_ACCESS_DENIED;
  DWORD code = 0;
  const bool running = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
  CloseHandle(process);
  return running;
}

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

// Holds the folder at `path` open; `no_link`: refuses it where it is a link (a symbolic link or
// a junction) instead of following it.
std::intptr_t HoldFolder(const std::filesystem::path& path, bool no_link, std::error_code& error) {
  const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (no_link ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
  const HANDLE handle =
      CreateFileW(path.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                  OPEN_EXISTING, flags, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    error = LastError();
    return -1;
  }
  BY_HANDLE_FILE_INFORMATION information{};
  if (!GetFileInformationByHandle(handle, &information) ||
      (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ||
      (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    error = (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0
                ? std::make_error_code(std::errc::too_many_symbolic_link_levels)
                : std::make_error_code(std::errc::not_a_directory);
    CloseHandle(handle);
    return -1;
  }
  return reinterpret_cast<std::intptr_t>(new HeldFolder{handle, path});
}

// Gives the file `file` (with `attributes`) the second name `second`: a hard link to it, or a
// copy of a link or where the file system has no hard links (FAT, exFAT).
bool KeepSecondName(const std::filesystem::path& file, const std::filesystem::path& second,
                    DWORD attributes) {
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0 &&
      CreateHardLinkW(second.c_str(), file.c_str(), nullptr)) {
    return true;
  }
  BOOL cancel = FALSE;
  return CopyFileExW(file.c_str(), second.c_str(), nullptr, nullptr, &cancel,
                     COPY_FILE_FAIL_IF_EXISTS | COPY_FILE_COPY_SYMLINK);
}

// Whether another program holds `file` open without letting it be deleted (as a word processor
// holds its document), which keeps it from being replaced as well.
bool IsHeldOpen(const std::filesystem::path& file) {
  const HANDLE probe = CreateFileW(
      file.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (probe == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_SHARING_VIOLATION;
  CloseHandle(probe);
  return false;
}

void Release(std::intptr_t handle) {
  if (handle < 0) return;
  CloseHandle(Held(handle)->handle);
  delete Held(handle);
}

}  // namespace

void LetWritesFailAtTheFileSizeLimit() {}  // Windows sets no limit on a process's file sizes

std::optional<std::string> NameRefusal(const std::string& name) {
  if (IsDeviceName(name)) return DevicePart(name) + " 是系统保留名";
  if (const std::string characters = ForbiddenCharacters(name); !characters.empty()) {
    return "文件名不能含有字符 " + characters;
  }
  // Windows would take them off, and the file would go by another name.
  if (name.ends_with(' ') || name.ends_with('.')) return "文件名不能以空格或句点结尾";
  return std::nullopt;
}

OutputFolder OutputFolder::Open(const std::filesystem::path& path, std::error_code& error) {
  return OutputFolder(HoldFolder(path.empty() ? std::filesystem::path(L".") : path, false, error));
}

OutputFolder OutputFolder::OpenBelow(const std::filesystem::path& base,
                                     const std::filesystem::path& relative, bool make,
                                     std::error_code& error) {
  OutputFolder folder = Open(base, error);
  for (const std::filesystem::path& part : relative) {
    if (!folder.IsOpen()) break;
    const std::string name = PathString(part);
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      error = std::make_error_code(std::errc::invalid_argument);
      return OutputFolder(-1);
    }
    const std::filesystem::path below = Held(folder.handle_)->path / part;
    if (make && !CreateDirectoryW(below.c_str(), nullptr) &&
        GetLastError() != ERROR_ALREADY_EXISTS) {
      error = LastError();
      return OutputFolder(-1);
    }
    folder = OutputFolder(HoldFolder(below, true, error));
  }
  return folder;
}

OutputFolder::OutputFolder(OutputFolder&& other) noexcept
    : handle_(std::exchange(other.handle_, -1)) {}

OutputFolder& OutputFolder::operator=(OutputFolder&& other) noexcept {
  if (this != &other) {
    Release(handle_);
    handle_ = std::exchange(other.handle_, -1);
  }
  return *this;
}

OutputFolder::~OutputFolder() { Release(handle_); }

EntryKind OutputFolder::KindOf(const std::string& name) const {
  const DWORD attributes = GetFileAttributesW((Held(handle_)->path / NativePath(name)).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return EntryKind::Missing;
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return EntryKind::Link;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return EntryKind::Folder;
  if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0) return EntryKind::CharacterDevice;
  return EntryKind::Regular;
}

std::string OutputFolder::WriteTemporary(std::string_view bytes, std::error_code& error) const {
  const std::filesystem::path& folder = Held(handle_)->path;
  for (int attempt = 1;; ++attempt) {
    const std::string name = TemporaryName();
    const std::filesystem::path path = folder / NativePath(name);
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      const DWORD code = GetLastError();
      if (code == ERROR_FILE_EXISTS && attempt < kNameAttempts) continue;
      error = PortableError(code);
      return {};
    }
    const bool written = WriteAll(file, bytes) && FlushFileBuffers(file);
    const std::error_code failure = LastError();
    const bool closed = CloseHandle(file);
    if (written && closed) return name;
    error = written ? LastError() : failure;
    DeleteFileW(path.c_str());
    return {};
  }
}

std::error_code OutputFolder::RenameNoReplace(const std::string& from,
                                              const std::string& to) const {
  const std::filesystem::path& folder = Held(handle_)->path;
  // A name longer than a folder entry holds, told as such: not every file system says so.
  if (NativePath(to).native().size() > kLongestName) {
    return std::make_error_code(std::errc::filename_too_long);
  }
  // Without MOVEFILE_REPLACE_EXISTING the move fails where the name is taken.
  if (MoveFileExW((folder / NativePath(from)).c_str(), (folder / NativePath(to)).c_str(),
                  MOVEFILE_WRITE_THROUGH)) {
    return {};
  }
  return LastError();
}

std::error_code OutputFolder::Exchange(const std::string& from, const std::string& to) const {
  // Windows has no exchange of two names. What goes by `to` keeps a second name meanwhile, under
  // which it takes the name `from` at the end; `from` replaces `to` in one step, so that `to`
  // never goes missing, whenever the process stops.
  const std::filesystem::path& folder = Held(handle_)->path;
  const std::filesystem::path source = folder / NativePath(from);
  const std::filesystem::path target = folder / NativePath(to);
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return LastError();
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return MakeErrorCode(OutputError::ReadOnlyFile);
  // Asked first: a second name of a file held open could not be removed again.
  if (IsHeldOpen(target)) return MakeErrorCode(OutputError::FileInUse);
  const std::filesystem::path kept = folder / NativePath(TemporaryName());
  if (!KeepSecondName(target, kept, attributes)) return LastError();
  if (!MoveFileExW(source.c_str(), target.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const std::error_code error = LastError();
    DeleteFileW(kept.c_str());
    return error;
  }
  MoveFileExW(kept.c_str(), source.c_str(), MOVEFILE_WRITE_THROUGH);
  return {};
}

void OutputFolder::Remove(const std::string& name) const {
  DeleteFileW((Held(handle_)->path / NativePath(name)).c_str());
}

namespace {

// Removes the temporary files in `folder` whose writer `remove` takes.
template <typename Remove>
void RemoveTemporaries(const std::filesystem::path& folder, Remove remove) {
  WIN32_FIND_DATAW entry{};
  const HANDLE search = FindFirstFileW((folder / L".qta-*.tmp").c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::optional<DWORD> writer = WriterOf(PathString(entry.cFileName));
    if (!writer || !remove(*writer)) continue;
    if ((entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0) {
      DeleteFileW((folder / entry.cFileName).c_str());
    }
  } while (FindNextFileW(search, &entry));
  FindClose(search);
}

}  // namespace

void OutputFolder::RemoveStaleTemporaries() const {
  RemoveTemporaries(Held(handle_)->path, [](DWORD writer) {
    return writer != GetCurrentProcessId() && !IsRunning(writer);
  });
}

// The C runtime runs the interrupt's handler in a thread of its own, so this may do what any
// code does. A temporary file still open for writing cannot be deleted; the next run that writes
// into the folder removes it, its process being gone.
void OutputFolder::RemoveOwnTemporaries() const {
  RemoveTemporaries(Held(handle_)->path,
                    [](DWORD writer) { return writer == GetCurrentProcessId(); });
}

}  // namespace qta
