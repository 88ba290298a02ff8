#pragma once

#include <QString>
#include <optional>
#include <string>

#include "app/window/desktop_opener.h"

namespace qta {

// The freedesktop.org desktop. xdg-open reports success as soon as it has started, whether or not
// a program takes the file, and tells nobody when none does; so the program that xdg-mime names
// for the file's type is looked up first, and the file is handed to xdg-open only when there is
// one.
class XdgOpener : public DesktopOpener {
 public:
  bool Open(const std::string& path) override;
};

// The desktop entry (e.g. "libreoffice-writer.desktop") of the program the desktop opens files of
// `mime_type` with, as `xdg-mime query default` names it, when that entry is installed; nothing
// when there is none or xdg-mime cannot be asked.
std::optional<QString> DefaultProgramFor(const QString& mime_type);

}  // namespace qta
