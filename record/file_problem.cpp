#include "record/file_problem.h"

namespace qta {

std::string FileProblemText(const std::error_code& error) {
  if (error == std::errc::no_such_file_or_directory) return "no such file";
  if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted) {
    return "permission denied";
  }
  if (error == std::errc::too_many_symbolic_link_levels) return "a loop of links";
  if (error == std::errc::not_a_directory) return "a part of the path is not a folder";
  if (error == std::errc::filename_too_long) return "the name is too long";
  return error.message();
}

std::optional<std::string> NotRegularText(std::filesystem::file_type type) {
  using std::filesystem::file_type;
  switch (type) {
    case file_type::regular:
      return std::nullopt;
    case file_type::directory:
      return "not a regular file but a folder";
    case file_type::character:
      return "not a regular file but a character device";
    case file_type::block:
      return "not a regular file but a block device";
    case file_type::fifo:
      return "not a regular file but a FIFO";
    case file_type::socket:
      return "not a regular file but a socket";
    default:
      return "not a regular file";
  }
}

}  // namespace qta
