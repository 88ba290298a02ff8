/*
 * Resolves the path to an absolute one through any links, refuses a target that exists but is no
 * regular file, makes its folder and then writes the bytes through WriteFileAtomically.
 */
#include "lab/settings_file.h"

#include <system_error>

#include "output/output_file.h"
#include "system/small_file.h"

namespace qta {

std::optional<std::string> WriteSettingsFile(const std::filesystem::path& path,
                                             std::string_view bytes) {
  std::error_code error;
  const std::filesystem::path target =
      std::filesystem::weakly_canonical(std::filesystem::absolute(path, error), error);
  if (error) return FileOpenProblemText(error);
  const FileKind kind = KindAt(target, error);
  // A missing target is fine, since it is about to be created, so only other errors stop the
  // write.
  if (error && error != std::errc::no_such_file_or_directory) return FileOpenProblemText(error);
  if (kind != FileKind::Missing) {
    if (std::optional<std::string> refusal = NotRegularFileText(kind)) return refusal;
  }
  std::filesystem::create_directories(target.parent_path(), error);
  if (error) return "所在的文件夹无法建立（" + FileOpenProblemText(error) + "）";
  return WriteFileAtomically(target, bytes);
}

}  // namespace qta
