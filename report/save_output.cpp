#include "report/save_output.h"

#include <system_error>

#include "record/path_text.h"
#include "report/output_file.h"
#include "viewer/viewer.h"

namespace qta {

std::optional<std::filesystem::path> ChooseOutputPath(Viewer& v, const std::string& filter,
                                                      const std::string& default_name) {
  const std::optional<std::string> chosen = v.shell.ShowSaveDialog(filter, default_name);
  if (!chosen) return std::nullopt;
  std::filesystem::path path = *chosen;
  if (!path.has_extension()) path += std::filesystem::path(default_name).extension();
  if (IsSameFile(path, v.File_Name)) {
    v.shell.ShowMessage(kOutputIsRecord + PathText(path.string()), kMessageCaption);
    return std::nullopt;
  }
  if (const std::optional<std::string> kind = NotReplaceable(path)) {
    v.shell.ShowMessage(kFileNotWritten + PathText(path.string()) + "（" + *kind + "）",
                        kMessageCaption);
    return std::nullopt;
  }
  std::error_code error;
  if (std::filesystem::exists(std::filesystem::symlink_status(path, error)) &&
      !v.shell.Ask(kReplaceFileQuestion + PathText(path.string()), kMessageCaption)) {
    return std::nullopt;
  }
  return path;
}

bool SaveOutput(Viewer& v, const std::filesystem::path& path, std::string_view bytes) {
  const std::optional<std::string> failure = WriteFileAtomically(path, bytes);
  if (!failure) return true;
  v.shell.ShowMessage(kFileNotWritten + PathText(path.string()) + "（" + *failure + "）",
                      kMessageCaption);
  return false;
}

}  // namespace qta
