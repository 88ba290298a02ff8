/*
 * Maps std::filesystem file types to FileKind and names the kinds that messages report. KindAt
 * follows links and reports a missing path through `error`. KindName gives a name only to kinds
 * that a file written or read must not be taken for.
 */
#include "system/file_kind.h"

namespace qta {

FileKind KindOfType(std::filesystem::file_type type) {
  using std::filesystem::file_type;
  switch (type) {
    case file_type::none:
    // Both an unknown status and a missing file count as Missing.
    case file_type::not_found:
      return FileKind::Missing;
    case file_type::regular:
      return FileKind::Regular;
    case file_type::symlink:
      return FileKind::Link;
    case file_type::directory:
      return FileKind::Folder;
    case file_type::character:
      return FileKind::CharacterDevice;
    case file_type::block:
      return FileKind::BlockDevice;
    case file_type::fifo:
      return FileKind::Fifo;
    case file_type::socket:
      return FileKind::Socket;
    default:
      return FileKind::Other;
  }
}

FileKind KindAt(const std::filesystem::path& path, std::error_code& error) {
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  // Whatever status left in `error`, a missing path comes back as Missing with
  // no_such_file_or_directory.
  if (status.type() == std::filesystem::file_type::not_found) {
    error = std::make_error_code(std::errc::no_such_file_or_directory);
  }
  return KindOfType(status.type());
}

std::optional<const char*> KindName(FileKind kind) {
  switch (kind) {
    case FileKind::Missing:
    case FileKind::Regular:
    case FileKind::Link:
      return std::nullopt;
    case FileKind::Folder:
      return "文件夹";
    case FileKind::CharacterDevice:
      return "字符设备";
    case FileKind::BlockDevice:
      return "块设备";
    case FileKind::Fifo:
      return "管道";
    case FileKind::Socket:
      return "套接字";
    case FileKind::Other:
      // Other leaves the switch and takes the general name 特殊文件, as any value outside the
      // enumerators would.
      break;
  }
  return "特殊文件";
}

}  // namespace qta
