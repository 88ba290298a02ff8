#pragma once

#include <QSettings>
#include <memory>
#include <string>
#include <vector>

namespace qta {

// What the viewer remembers from one run to the next, in a settings file of its own: the folder
// of the last record opened, the records opened last, and where each kind of output was saved.
// Paths are kept as the file system's bytes, so that a name that is not UTF-8 comes back whole.
class ViewerSettings {
 public:
  // How many records the list of those opened last keeps.
  static constexpr int kRecentCount = 8;

  // The viewer's settings file: qta/qta-viewer.ini in the user's configuration folder.
  static QString DefaultFile();

  // Reads `file`. A file that cannot be read or is not a settings file is ignored, which one line
  // on standard error says; its settings start empty and are written anew at the first change.
  explicit ViewerSettings(const QString& file);
  ~ViewerSettings();

  // Forgets everything remembered in `file`; false when it cannot be removed.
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
  std::unique_ptr<QSettings> settings_;
};

}  // namespace qta
