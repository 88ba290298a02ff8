/*
 * Turns filesystem errors and file kinds into short English and Chinese reasons. Two constant
 * tables pair the recognised error conditions and non-regular file types with both texts. Linear
 * lookups return the matching entry or null, and on null each public function falls back to the
 * system's message or a generic phrase.
 */
#include "record/file_problem.h"

namespace qta {
namespace {

struct ErrorText {
  std::errc error;
  const char* english;
  const char* chinese;
};

// Comparing an error_code with an errc goes by the generic category, so a system code such as
// ENOENT matches no_such_file_or_directory. Both permission errors share one text.
constexpr ErrorText kErrors[] = {
    {std::errc::no_such_file_or_directory, "no such file", "文件不存在"},
    {std::errc::permission_denied, "permission denied", "没有读取权限"},
    {std::errc::operation_not_permitted, "permission denied", "没有读取权限"},
    {std::errc::too_many_symbolic_link_levels, "a loop of links", "链接指向自身，形成循环"},
    {std::errc::not_a_directory, "a part of the path is not a folder", "路径中有一段不是文件夹"},
    {std::errc::filename_too_long, "the name is too long", "文件名过长"},
};

struct KindText {
  std::filesystem::file_type type;
  const char* english;
  const char* chinese;
};

// Types not listed here (symlink, unknown, not_found, none) get the plain "not a regular file".
constexpr KindText kKinds[] = {
    {std::filesystem::file_type::directory, "a folder", "文件夹"},
    {std::filesystem::file_type::character, "a character device", "字符设备"},
    {std::filesystem::file_type::block, "a block device", "块设备"},
    {std::filesystem::file_type::fifo, "a FIFO", "管道"},
    {std::filesystem::file_type::socket, "a socket", "套接字"},
};

const ErrorText* ErrorTextOf(const std::error_code& error) {
  for (const ErrorText& text : kErrors) {
    // The first matching entry wins.
    if (error == text.error) return &text;
  }
  return nullptr;
}

const KindText* KindTextOf(std::filesystem::file_type type) {
  for (const KindText& text : kKinds) {
    if (type == text.type) return &text;
  }
  return nullptr;
}

}  // namespace

std::string FileProblemText(const std::error_code& error) {
  const ErrorText* text = ErrorTextOf(error);
  return text != nullptr ? text->english : error.message();
}

std::string FileProblemChinese(const std::error_code& error) {
  const ErrorText* text = ErrorTextOf(error);
  // An unknown error keeps the system's own message behind a Chinese "system error" prefix.
  return text != nullptr ? text->chinese : "系统错误：" + error.message();
}

std::optional<std::string> NotRegularText(std::filesystem::file_type type) {
  if (type == std::filesystem::file_type::regular) return std::nullopt;
  const KindText* text = KindTextOf(type);
  // Wrapping the literal in std::string lets `+` join it with the table's text.
  return text != nullptr ? std::string("not a regular file but ") + text->english
                         : "not a regular file";
}

std::optional<std::string> NotRegularChinese(std::filesystem::file_type type) {
  if (type == std::filesystem::file_type::regular) return std::nullopt;
  const KindText* text = KindTextOf(type);
  return text != nullptr ? std::string("不是普通文件，而是") + text->chinese : "不是普通文件";
}

}  // namespace qta
