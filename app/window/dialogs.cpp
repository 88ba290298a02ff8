#include "app/window/dialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>

#include "app/window/lab_settings_dialog.h"
#include "app/window/local_path.h"
#include "app/window/report_fields_dialog.h"
#include "app/window/save_option_dialog.h"

namespace qta {

std::optional<std::string> QtDialogs::ChooseFile(QWidget& owner, const std::string& filter,
                                                 const std::string& folder) {
  const QString path = QFileDialog::getOpenFileName(&owner, QString(), QtPathOf(folder),
                                                    QString::fromStdString(filter));
  if (path.isEmpty()) return std::nullopt;
  return FileSystemPathOf(path);
}

void QtDialogs::Tell(QWidget& owner, const std::string& text, const std::string& caption) {
  QMessageBox box(QMessageBox::Warning, QString::fromStdString(caption),
                  QString::fromStdString(text), QMessageBox::Ok, &owner);
  box.exec();
}

std::optional<std::string> QtDialogs::ChooseSaveFile(QWidget& owner, const std::string& filter,
                                                     const std::string& suggested) {
  const QString path = QFileDialog::getSaveFileName(&owner, QString(), QtPathOf(suggested),
                                                    QString::fromStdString(filter), nullptr,
                                                    QFileDialog::DontConfirmOverwrite);
  if (path.isEmpty()) return std::nullopt;
  return FileSystemPathOf(path);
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
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

bool QtDialogs::ChoosePrinter(QWidget& owner, QPrinter& printer) {
  QPrintDialog dialog(&printer, &owner);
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
