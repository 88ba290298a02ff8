#include "app/window/dialogs.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPrintDialog>
#include <QScreen>
#include <QTreeView>

#include "app/window/lab_settings_dialog.h"
#include "app/window/local_path.h"
#include "app/window/report_fields_dialog.h"

namespace qta {
namespace {

// Qt's own file dialog opens at 600 x 418 with columns of fixed widths, which cut its sizes, types
// and dates: it opens larger, within the screen's work area, its size, type and date columns as
// wide as what they show and the names taking the rest. A desktop's dialog has neither.
void SizeToShowColumns(QFileDialog& dialog, const QWidget& owner) {
  QSize size(QtDialogs::kFileDialogWidth, QtDialogs::kFileDialogHeight);
  if (const QScreen* screen = owner.screen()) {
    size = size.boundedTo(screen->availableGeometry().size() * 0.9);
  }
  dialog.resize(size);
  if (auto* files = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
    QHeaderView* header = files->header();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
  }
}

// The file the dialog was accepted with, or nothing.
std::optional<std::string> Chosen(QFileDialog& dialog, const QWidget& owner) {
  SizeToShowColumns(dialog, owner);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return FileSystemPathOf(dialog.selectedFiles().constFirst());
}

// A save dialog starting at `suggested`, which leaves asking about an existing file to its caller.
void StartSaveDialog(QFileDialog& dialog, const std::string& suggested) {
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  const QFileInfo start(QtPathOf(suggested));
  dialog.setDirectory(start.absolutePath());
  dialog.selectFile(start.fileName());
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
  QFileDialog dialog(&owner, QString(), QString(), QString::fromStdString(filter));
  StartSaveDialog(dialog, suggested);
  return Chosen(dialog, owner);
}

std::optional<std::string> QtDialogs::ChooseSaveFileWithOption(QWidget& owner,
                                                               const std::string& filter,
                                                               const std::string& suggested,
                                                               SaveDialogOption& option) {
  QFileDialog dialog(&owner, QString(), QString(), QString::fromStdString(filter));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  StartSaveDialog(dialog, suggested);
  auto* box = new QCheckBox(QString::fromStdString(option.text), &dialog);
  box->setObjectName(QStringLiteral("CheckBox_SaveOption"));
  box->setChecked(option.checked);
  // Qt's dialog lays itself out on a grid; the box goes in a row of its own at the foot.
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
    grid->addWidget(box, grid->rowCount(), 0, 1, grid->columnCount());
  }
  std::optional<std::string> chosen = Chosen(dialog, owner);
  if (chosen) option.checked = box->isChecked();
  return chosen;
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

bool QtDialogs::EditReportFields(QWidget& owner, ReportFields& fields, const Table& process) {
  ReportFieldsDialog dialog(fields, process, &owner);
  if (dialog.exec() != QDialog::Accepted) return false;
  fields = dialog.Fields();
  return true;
}

}  // namespace qta
