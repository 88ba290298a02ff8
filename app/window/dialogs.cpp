/*
 * Implements Dialogs with Qt's widgets, each run modally with exec over the caller's widget. The
 * file dialogs go through Chosen, which sizes them to show their columns and returns the first
 * selected file as file system bytes. The settings and report dialogs copy their edits into the
 * caller's object only when accepted, so cancelling leaves it unchanged.
 */
#include "app/window/dialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>

#include "app/window/lab_settings_dialog.h"
#include "app/window/local_path.h"
#include "app/window/qt_file_dialog.h"
#include "app/window/report_fields_dialog.h"
#include "app/window/save_option_dialog.h"

namespace qta {
namespace {

// The file the dialog was accepted with, or nothing.
std::optional<std::string> Chosen(QFileDialog& dialog, const QWidget& owner) {
  SizeToShowColumns(dialog, owner);
  // Accepting with no file selected also counts as cancelling.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return FileSystemPathOf(dialog.selectedFiles().constFirst());
}

}  // namespace

std::optional<std::string> QtDialogs::ChooseFile(QWidget& owner, const std::string& filter,
                                                 const std::string& folder) {
  QFileDialog dialog(&owner, QString(), QtPathOf(folder), QString::fromStdString(filter));
  dialog.setFileMode(QFileDialog::ExistingFile);
  return Chosen(dialog, owner);
}

void QtDialogs::Tell(QWidget& owner, const std::string& text, const std::string& caption) {
  QMessageBox box(QMessageBox::Warning, QString::fromStdString(caption),
                  QString::fromStdString(text), QMessageBox::Ok, &owner);
  box.exec();
}

std::optional<std::string> QtDialogs::ChooseSaveFile(QWidget& owner, const std::string& filter,
                                                     const std::string& suggested) {
  // The save dialog gets no starting folder here; StartSaveDialog sets it up from `suggested`.
  QFileDialog dialog(&owner, QString(), QString(), QString::fromStdString(filter));
  StartSaveDialog(dialog, suggested);
  return Chosen(dialog, owner);
}

std::optional<std::string> QtDialogs::ChooseSaveFileWithOption(QWidget& owner,
                                                               const std::string& filter,
                                                               const std::string& suggested,
                                                               SaveDialogOption& option) {
  return ChooseSaveFileWithCheckBox(owner, filter, suggested, option);
}

bool QtDialogs::Ask(QWidget& owner, const std::string& text, const std::string& caption) {
  QMessageBox box(QMessageBox::Question, QString::fromStdString(caption),
                  QString::fromStdString(text), QMessageBox::Yes | QMessageBox::No, &owner);
  // No is the default button, so pressing Enter alone never answers Yes.
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

bool QtDialogs::ChoosePrinter(QWidget& owner, QPrinter& printer) {
  QPrintDialog dialog(&printer, &owner);
  // When the dialog is accepted, QPrintDialog has already written the operator's choices into
  // `printer`.
  return dialog.exec() == QDialog::Accepted;
}

bool QtDialogs::EditLabSettings(QWidget& owner, LabSettings& settings) {
  LabSettingsDialog dialog(settings, &owner);
  if (dialog.exec() != QDialog::Accepted) return false;
  settings = dialog.Settings();
  return true;
}

bool QtDialogs::EditReportFields(QWidget& owner, ReportFields& fields, const ReportFields& record,
                                 const Table& process) {
  ReportFieldsDialog dialog(fields, record, process, &owner);
  if (dialog.exec() != QDialog::Accepted) return false;
  fields = dialog.Fields();
  return true;
}

}  // namespace qta
