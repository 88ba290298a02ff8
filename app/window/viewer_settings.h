#pragma once

#include <QString>
#include <filesystem>
#include <string>
#include <vector>

#include "lab/ini_text.h"

namespace qta {

// What the viewer remembers from one run to the next, in a settings file of its own: the folder
// of the last record opened, the records opened last, and where each kind of output was saved.
// Paths are kept as the file system's bytes, so that a name that is not UTF-8 comes back whole.
class ViewerSettings {
 public:
  // How many records the list of those opened last keeps.
  static constexpr int kRecentCount = 8;

  // The viewer's settings file: qta/qta-viewer.ini in the user's configuration folder; empty
  // where the system names no folder of the user's (nothing is remembered then).
  static QString DefaultFile();

  // Reads `file` (an ini file, lab/ini_text.h, of at most kSettingsFileLimit bytes). A file that
  // cannot be read or is not a settings file is ignored, which one line on standard error says;
  // its settings start empty. They are written at every change, through a temporary file and
  // only over a regular file (a link followed to one): a file that is no such thing, a device, a
  // FIFO, a folder or a loop of links, is left alone, which one line says.
  explicit ViewerSettings(const QString& file);

  // Forgets everything remembered in `file` (a regular file or a link, which is removed, not what
  // it leads to); false when it cannot be removed or is something else.
  static bool Reset(const QString& file);

  // The records opened last, the newest first.
  std::vector<std::string> RecentRecords() const;
  // A record was opened: it heads the list of those opened last, and the Open dialog starts in
  // its folder.
  void RecordOpened(const std::string& path);
  void ForgetRecord(const std::string& path);

  // The folder the Open dialog starts in; empty when none is remembered.
  std::string OpenFolder() const;
  // The operator chose a record in the Open dialog, whether or not it loads.
  void RecordChosen(const std::string& path);

  // Where the operator last saved a kind of output (named by its extension, "pdf"): a folder, or
  // empty when that was beside the record on view, or when nothing of the kind was saved yet.
  std::string SaveFolder(const std::string& kind) const;
  void RememberSaveFolder(const std::string& kind, const std::string& folder);

 private:
  void WriteRecent(const std::vector<std::string>& records);
  // Writes the settings into the file; a file that cannot take them is told once.
  void Save();
  // Says a problem with the file on standard error, once.
  void Tell(const std::string& what, const std::string& reason);

  std::filesystem::path file_;
  IniText ini_;
  bool told_ = false;
};

}  // namespace qta
