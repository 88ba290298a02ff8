/*
 * Reads small regular files in pieces under a size cap, and turns open, kind and size failures
 * into the operator's messages. ReadSmallFileInPieces opens through the platform's
 * OpenRegularFile, checks the size it reported, then streams pieces to the callback. ReadSmallFile
 * gathers those pieces and hands them over only when nothing failed.
 */
#include "system/small_file.h"

#include <cerrno>
#include <memory>
#include <utility>
#include <vector>

namespace qta {
namespace {

// Each read asks for 256 KiB, that is 262144 bytes.
constexpr std::size_t kPiece = 256 << 10;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

std::optional<std::string> ReadSmallFileInPieces(
    const std::filesystem::path& path, std::uintmax_t limit,
    const std::function<void(std::string_view)>& take) {
  std::uintmax_t size = 0;
  FileKind kind = FileKind::Regular;
  std::error_code error;
  const std::unique_ptr<std::FILE, FileCloser> file(OpenRegularFile(path, size, kind, error));
  // A null file with no error set means something is there but is not a regular file, so its kind
  // gives the reason.
  if (!file) return error ? FileOpenProblemText(error) : NotRegularFileText(kind);
  if (size > limit) return TooLargeText(limit);
  std::vector<char> piece(kPiece);
  std::uintmax_t read = 0;
  for (std::size_t got; (got = std::fread(piece.data(), 1, piece.size(), file.get())) > 0;) {
    // A file that grew past the limit since it was looked at.
    if (read + got > limit) return TooLargeText(limit);
    read += got;
    take(std::string_view(piece.data(), got));
  }
  // The loop stops when fread returns 0, either at end of file or on a failure; ferror tells the
  // two apart.
  if (std::ferror(file.get())) return FileOpenProblemText({errno, std::generic_category()});
  return std::nullopt;
}

std::optional<std::string> ReadSmallFile(const std::filesystem::path& path, std::uintmax_t limit,
                                         std::string& bytes) {
  std::string read;
  std::optional<std::string> problem =
      ReadSmallFileInPieces(path, limit, [&read](std::string_view piece) { read += piece; });
  // On failure `bytes` keeps what it held, and the pieces read so far are dropped.
  if (!problem) bytes = std::move(read);
  return problem;
}

std::optional<std::string> NotRegularFileText(FileKind kind) {
  if (kind == FileKind::Regular) return std::nullopt;
  if (kind == FileKind::Missing) return "不存在";
  return std::string("是") + KindName(kind).value_or("链接") + "，不是普通文件";
}

std::string FileOpenProblemText(const std::error_code& error) {
  if (error == std::errc::no_such_file_or_directory) return "不存在";
  if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted) {
    return "没有读取权限";
  }
  if (error == std::errc::too_many_symbolic_link_levels) return "是循环的链接";
  if (error == std::errc::not_a_directory) return "路径中有一段不是文件夹";
  if (error == std::errc::filename_too_long) return "路径过长";
  if (error == std::errc::is_a_directory) return *NotRegularFileText(FileKind::Folder);
  return "无法读取（" + error.message() + "）";
}

std::string TooLargeText(std::uintmax_t limit) {
  constexpr std::uintmax_t kMiB = std::uintmax_t{1} << 20;
  // A limit of 1048576 gives "超过1 MB"; 1000000 is not a whole number of MiB and gives
  // "超过1000000字节".
  if (limit % kMiB == 0) return "超过" + std::to_string(limit / kMiB) + " MB";
  return "超过" + std::to_string(limit) + "字节";
}

}  // namespace qta
