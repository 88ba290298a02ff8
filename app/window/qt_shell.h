#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/window/dialogs.h"
#include "viewer/shell.h"

class QPrinter;
class QWidget;

namespace qta {

// The desktop as the Qt window serves it: its dialogs (open, save, question, print), the screen's
// work area, the desktop's programs for documents, chart pictures at their size on screen and the
// busy cursor.
class QtShell : public Shell {
 public:
  QtShell(QWidget& window, QWidget& busy_button, std::unique_ptr<Dialogs> dialogs);

  std::optional<std::string> ShowOpenDialog(const std::string& filter) override;
  void ShowMessage(const std::string& text, const std::string& caption) override;
  // Starts in the folder saved into last, at first the user's documents folder (or home folder).
  std::optional<std::string> ShowSaveDialog(const std::string& filter,
                                            const std::string& default_name) override;
  bool Ask(const std::string& text, const std::string& caption) override;
  void FillWorkArea() override;
  bool OpenWithDesktop(const std::string& path) override;
  std::string ChartPicture(const Chart& chart) override;
  void SetBusyCursor(bool busy) override;
  void CloseWindow() override;

  // The print dialog: whether the operator chose to print on the printer it set up.
  bool ChoosePrinter(QPrinter& printer);

 private:
  QWidget& window_;
  QWidget& busy_button_;
  std::unique_ptr<Dialogs> dialogs_;
  std::string save_folder_;  // empty until the first save
};

}  // namespace qta
