#pragma once

#include <optional>
#include <string>

#include "viewer/shell.h"

class QWidget;

namespace qta {

// The save dialog with `option` as a check box beneath its file list, owned by `owner`, starting
// at `suggested` (a path as the program holds it), of the files `filter` names (Qt's syntax): the
// chosen path, or nothing when cancelled, and the box's state in `option`. It leaves asking about
// an existing file to its caller. Windows' own dialog on Windows, Qt's elsewhere (the desktops'
// dialogs take no check box of ours).
std::optional<std::string> ChooseSaveFileWithCheckBox(QWidget& owner, const std::string& filter,
                                                      const std::string& suggested,
                                                      SaveDialogOption& option);

}  // namespace qta
