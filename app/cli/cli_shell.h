#pragma once

#include <optional>
#include <string>
#include <vector>

#include "viewer/shell.h"

namespace qta::cli {

// The desktop as qta-cli plays it: records and outputs are named on the command line, so there is
// no dialog to show and every question is answered No; message boxes are collected (and echoed to
// standard error unless told otherwise), nothing is opened on a desktop.
class CliShell : public Shell {
 public:
  explicit CliShell(bool echo_messages = true) : echo_messages_(echo_messages) {}

  std::optional<std::string> ShowOpenDialog(const std::string&) override { return std::nullopt; }
  void ShowMessage(const std::string& text, const std::string& caption) override;
  std::optional<std::string> ShowSaveDialog(const std::string&, const std::string&) override {
    return std::nullopt;
  }
  // Nothing is replaced or offered without being asked for on the command line.
  bool Ask(const std::string&, const std::string&) override { return false; }
  void FillWorkArea() override {}
  bool OpenWithDesktop(const std::string&) override { return true; }
  std::string ChartPicture(const Chart& chart, int scale) override;
  void SetBusyCursor(bool) override {}
  void CloseWindow() override {}

  const std::vector<std::string>& Messages() const { return messages_; }

 private:
  bool echo_messages_;
  std::vector<std::string> messages_;
};

}  // namespace qta::cli
