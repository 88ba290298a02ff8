#include "report/save_output.h"

#include <system_error>

#include "record/path_text.h"
#include "report/output_file.h"
#include "viewer/native_path.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

// The path chosen in a save dialog with the default's extension where it has none, once it is
// known not to be the record and the operator wants an existing file there replaced.
std::optional<std::filesystem::path> CheckedOutputPath(Viewer& v,
                                                       const std::optional<std::string>& chosen,
                                                       const std::string& default_name) {
  if (!chosen) return std::nullopt;
  std::filesystem::path path = NativePath(*chosen);
  if (!path.has_extension()) path += NativePath(default_name).extension();
  if (IsSameFile(path, NativePath(v.File_Name))) {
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

}  // namespace

std::optional<std::filesystem::path> ChooseOutputPath(Viewer& v, const std::string& filter,
                                                      const std::string& default_name) {
  return CheckedOutputPath(v, v.shell.ShowSaveDialog(filter, default_name), default_name);
}

std::optional<std::filesystem::path> ChooseOutputPath(Viewer& v, const std::string& filter,
                                                      const std::string& default_name,
                                                      SaveDialogOption& option) {
  return CheckedOutputPath(v, v.shell.ShowSaveDialogWithOption(filter, default_name, option),
                           default_name);
}

bool SaveOutput(Viewer& v, const std::filesystem::path& path, std::string_view bytes) {
  const std::optional<std::string> failure = WriteFileAtomically(path, bytes);
  if (!failure) return true;
  v.shell.ShowMessage(kFileNotWritten + PathText(path.string()) + "（" + *failure + "）",
                      kMessageCaption);
  return false;
}

}  // namespace qta
