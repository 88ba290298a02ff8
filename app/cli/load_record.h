#pragma once

#include <string>
#include <vector>

#include "app/cli/cli_shell.h"
#include "record/open_command.h"
#include "viewer/viewer.h"

namespace qta::cli {

// A record named on qta-cli's command line, loaded by the Open command as the window loads a
// record named at start: message boxes are collected, and the reason of a general failure is
// told on standard error.
class LoadedRecord {
 public:
  explicit LoadedRecord(const std::string& record);
  LoadedRecord(const LoadedRecord&) = delete;
  LoadedRecord& operator=(const LoadedRecord&) = delete;

  Viewer& viewer() { return viewer_; }
  const Viewer& viewer() const { return viewer_; }
  CliShell& shell() { return shell_; }
  const LoadOutcome& Outcome() const { return outcome_; }
  bool Loaded() const { return outcome_.Loaded(); }
  // The texts of the message boxes shown, in order.
  const std::vector<std::string>& Messages() const { return shell_.Messages(); }

 private:
  CliShell shell_;
  Viewer viewer_;
  LoadOutcome outcome_;
};

}  // namespace qta::cli
