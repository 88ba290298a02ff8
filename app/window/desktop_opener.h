#pragma once

#include <QString>
#include <optional>
#include <string>

namespace qta {

// Opening a file with the program the desktop associates with its type. The window opens the
// reports and the help document through it; tests put a stand-in in its place, so that no program
// starts.
class DesktopOpener {
 public:
  virtual ~DesktopOpener() = default;
  // Hands the file (its path as the file system's bytes) to the desktop's program for its type;
  // false when the file is missing or the desktop has no program for it.
  virtual bool Open(const std::string& path) = 0;
};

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
