#pragma once

#include <string>
#include <vector>

#include "app/cli/cli_shell.h"
#include "viewer/viewer.h"

namespace qta::cli {

// A record named on qta-cli's command line, loaded by the Open command as the window loads it:
// the dialog answers with the record's absolute path, message boxes are collected.
class LoadedRecord {
 public:
  explicit LoadedRecord(const std::string& record);
  LoadedRecord(const LoadedRecord&) = delete;
  LoadedRecord& operator=(const LoadedRecord&) = delete;

  Viewer& viewer() { return viewer_; }
  const Viewer& viewer() const { return viewer_; }
  CliShell& shell() { return shell_; }
  // True when the Open command succeeded (it then started Time_Move; every failure resets it).
  bool Loaded() const { return viewer_.Time_Move.enabled; }
  // The texts of the message boxes shown, in order.
  const std::vector<std::string>& Messages() const { return shell_.Messages(); }

 private:
  CliShell shell_;
  Viewer viewer_;
};

}  // namespace qta::cli
