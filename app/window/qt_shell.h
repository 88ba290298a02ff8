#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/window/desktop_opener.h"
#include "app/window/dialogs.h"
#include "app/window/viewer_settings.h"
#include "viewer/report_form.h"
#include "viewer/shell.h"

class QPrinter;
class QWidget;

namespace qta {

// The desktop as the Qt window serves it: its dialogs (open, save, question, print), the screen's
// work area, the desktop's programs for documents, chart pictures at their size on screen and the
// busy cursor.
class QtShell : public Shell {
 public:
  // `show_state` brings the window up to date with the viewer's models; it runs before a dialog
  // or message box waits for the operator, so that the screen shows the state the command has
  // reached and not the one before it. `record_file` names the record on view (File_Name).
  // `tell_saved` shows where a file was saved.
  QtShell(QWidget& window, QWidget& busy_button, std::unique_ptr<Dialogs> dialogs,
          std::unique_ptr<DesktopOpener> opener, ViewerSettings& settings,
          std::function<void()> show_state, std::function<std::string()> record_file,
          std::function<void(const std::string&)> tell_saved);

  // Starts in the folder of the record chosen last, which the settings keep from run to run.
  std::optional<std::string> ShowOpenDialog(const std::string& filter) override;
  void ShowMessage(const std::string& text, const std::string& caption) override;
  // Starts where the operator last saved a file of the kind (its extension), or beside the
  // record on view when that is where it went or nothing of the kind was saved yet; without a
  // record, in the user's documents folder (or home folder).
  std::optional<std::string> ShowSaveDialog(const std::string& filter,
                                            const std::string& default_name) override;
  std::optional<std::string> ShowSaveDialogWithOption(const std::string& filter,
                                                      const std::string& default_name,
                                                      SaveDialogOption& option) override;
  bool Ask(const std::string& text, const std::string& caption) override;
  // Before the window manager has framed the window, its frame is unknown and the client alone
  // would fill the work area, the caption above the screen's top; the filling then waits until
  // the window is on screen.
  void FillWorkArea() override;
  bool OpenWithDesktop(const std::string& path) override;
  std::string ChartPicture(const Chart& chart, int scale) override;
  void SetBusyCursor(bool busy) override;
  void CloseWindow() override;
  void TellSaved(const std::string& path) override;
  // In the form's face at the label's character height, as the window's labels draw it.
  TextExtent MeasureText(const std::string& text, const Font& font) const override;

  // The print dialog: whether the operator chose to print on the printer it set up.
  bool ChoosePrinter(QPrinter& printer);
  // The dialogs of the test-report form (Dialogs::EditLabSettings, EditReportFields).
  bool EditLabSettings(LabSettings& settings);
  bool EditReportFields(ReportFields& fields, const ReportFields& record, const Table& process);

 private:
  void FillWorkAreaNow();
  // A save dialog run by `choose` from the path it suggests: `default_name` in the folder saved
  // into last, which the chosen path's folder then becomes.
  std::optional<std::string> SaveDialog(
      const std::string& default_name,
      const std::function<std::optional<std::string>(const std::string&)>& choose);

  QWidget& window_;
  QWidget& busy_button_;
  std::unique_ptr<Dialogs> dialogs_;
  std::unique_ptr<DesktopOpener> opener_;
  ViewerSettings& settings_;
  std::function<void()> show_state_;
  std::function<std::string()> record_file_;
  std::function<void(const std::string&)> tell_saved_;
  bool fill_waits_ = false;  // a filling waits for the window to come on screen
};

}  // namespace qta
