// Small files on Windows: the kind looked at before the open, and the open file's type after it
// (a device name such as CON or NUL, or a named pipe, is no disk file).
#include <io.h>
#include <windows.h>

#include <cerrno>

#include "system/small_file.h"

namespace qta {

std::FILE* OpenRegularFile(const std::filesystem::path& path, std::uintmax_t& size, FileKind& kind,
                           std::error_code& error) {
  kind = KindAt(path, error);
  if (error || kind != FileKind::Regular) return nullptr;
  std::FILE* file = _wfopen(path.c_str(), L"rb");
  if (file == nullptr) {
    error = {errno, std::generic_category()};
    return nullptr;
  }
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
  switch (GetFileType(handle)) {
    case FILE_TYPE_DISK:
      break;
    case FILE_TYPE_PIPE:
      kind = FileKind::Fifo;
      break;
    case FILE_TYPE_CHAR:
      kind = FileKind::CharacterDevice;
      break;
    default:
      kind = FileKind::Other;
  }
  LARGE_INTEGER length{};
  if (kind == FileKind::Regular && !GetFileSizeEx(handle, &length)) {
    error = {static_cast<int>(GetLastError()), std::system_category()};
  }
  if (kind != FileKind::Regular || error) {
    std::fclose(file);
    return nullptr;
  }
  size = static_cast<std::uintmax_t>(length.QuadPart);
  return file;
}

}  // namespace qta
