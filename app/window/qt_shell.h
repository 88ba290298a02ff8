#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/window/dialogs.h"
#include "viewer/shell.h"

class QWidget;

namespace qta {

// The desktop as the Qt window serves it: its dialogs, the screen's work area, the desktop's
// programs for documents, chart pictures at their size on screen and the busy cursor.
class QtShell : public Shell {
 public:
  QtShell(QWidget& window, QWidget& busy_button, std::unique_ptr<Dialogs> dialogs);

  std::optional<std::string> ShowOpenDialog(const std::string& filter) override;
  void ShowMessage(const std::string& text, const std::string& caption) override;
  void FillWorkArea() override;
  bool OpenWithDesktop(const std::string& path) override;
  std::string ChartPicture(const Chart& chart) override;
  void SetBusyCursor(bool busy) override;
  void CloseWindow() override;

 private:
  QWidget& window_;
  QWidget& busy_button_;
  std::unique_ptr<Dialogs> dialogs_;
};

}  // namespace qta
