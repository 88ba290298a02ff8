#include "report/save_output.h"

#include <functional>
#include <system_error>

#include "output/output_file.h"
#include "system/native_path.h"
#include "system/path_text.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

// Whether the path chosen is refused: the record on view or no regular file (told), or a file
// there that the operator does not want replaced (asked).
bool Refused(Viewer& v, const std::filesystem::path& path) {
  if (IsSameFile(path, NativePath(v.File_Name))) {
    v.shell.ShowMessage(kOutputIsRecord + PathText(path.string()), kMessageCaption);
    return true;
  }
  if (const std::optional<std::string> kind = NotReplaceable(path)) {
    v.shell.ShowMessage(kFileNotWritten + PathText(path.string()) + "（" + *kind + "）",
                        kMessageCaption);
    return true;
  }
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(path, error)) &&
         !v.shell.Ask(kReplaceFileQuestion + PathText(path.string()), kMessageCaption);
}

// The path chosen in the save dialog that `choose` runs with the name it offers, with the
// default's extension where it has none. A path refused, or a file the operator does not want
// replaced, brings the dialog back, offering the name chosen.
std::optional<std::filesystem::path> ChosenOutputPath(
    Viewer& v, const std::string& default_name,
    const std::function<std::optional<std::string>(const std::string&)>& choose) {
  std::string offered = default_name;
  for (;;) {
    const std::optional<std::string> chosen = choose(offered);
    if (!chosen) return std::nullopt;
    std::filesystem::path path = NativePath(*chosen);
    if (!path.has_extension()) path += NativePath(default_name).extension();
    if (!Refused(v, path)) return path;
    offered = PathString(path.filename());
  }
}

}  // namespace

std::optional<std::filesystem::path> ChooseOutputPath(Viewer& v, const std::string& filter,
                                                      const std::string& default_name) {
  return ChosenOutputPath(v, default_name, [&](const std::string& offered) {
    return v.shell.ShowSaveDialog(filter, offered);
  });
}

std::optional<std::filesystem::path> ChooseOutputPath(Viewer& v, const std::string& filter,
                                                      const std::string& default_name,
                                                      SaveDialogOption& option) {
  return ChosenOutputPath(v, default_name, [&](const std::string& offered) {
    return v.shell.ShowSaveDialogWithOption(filter, offered, option);
  });
}

bool SaveOutput(Viewer& v, const std::filesystem::path& path, std::string_view bytes) {
  const std::optional<std::string> failure = WriteFileAtomically(path, bytes);
  if (!failure) {
    v.shell.TellSaved(path.string());
    return true;
  }
  v.shell.ShowMessage(kFileNotWritten + PathText(path.string()) + "（" + *failure + "）",
                      kMessageCaption);
  return false;
}

}  // namespace qta
