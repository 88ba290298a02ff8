#pragma once

#include <optional>
#include <string>
#include <vector>

#include "viewer/shell.h"

namespace qta::cli {

// The desktop as qta-cli plays it: the dialog answers with the record named on the command line,
// message boxes are collected (and echoed to standard error), nothing is opened on a desktop.
class CliShell : public Shell {
 public:
  explicit CliShell(std::optional<std::string> chosen_path)
      : chosen_path_(std::move(chosen_path)) {}

  std::optional<std::string> ShowOpenDialog(const std::string& filter) override;
  void ShowMessage(const std::string& text, const std::string& caption) override;
  void FillWorkArea() override {}
  bool OpenWithDesktop(const std::string&) override { return true; }
  std::string ChartPicture(const Chart& chart) override;
  void SetBusyCursor(bool) override {}
  void CloseWindow() override {}

  const std::vector<std::string>& Messages() const { return messages_; }

 private:
  std::optional<std::string> chosen_path_;
  std::vector<std::string> messages_;
};

}  // namespace qta::cli
