#include "app/window/dialogs.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QMessageBox>
#include <QPrintDialog>

#include "app/window/local_path.h"

namespace qta {

std::optional<std::string> QtDialogs::ChooseFile(QWidget& owner, const std::string& filter,
                                                 const std::string& folder) {
  const QString path = QFileDialog::getOpenFileName(
      &owner, QString(), QFile::decodeName(QByteArray::fromStdString(folder)),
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
  const QString path = QFileDialog::getSaveFileName(
      &owner, QString(), QString::fromStdString(suggested), QString::fromStdString(filter), nullptr,
      QFileDialog::DontConfirmOverwrite);
  if (path.isEmpty()) return std::nullopt;
  return path.toStdString();
}

std::optional<std::string> QtDialogs::ChooseSaveFileWithOption(QWidget& owner,
                                                               const std::string& filter,
                                                               const std::string& suggested,
                                                               SaveDialogOption& option) {
  QFileDialog dialog(&owner, QString(), QString(), QString::fromStdString(filter));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  const QFileInfo start(QString::fromStdString(suggested));
  dialog.setDirectory(start.absolutePath());
  dialog.selectFile(start.fileName());
  auto* box = new QCheckBox(QString::fromStdString(option.text), &dialog);
  box->setObjectName(QStringLiteral("CheckBox_SaveOption"));
  box->setChecked(option.checked);
  // Qt's dialog lays itself out on a grid; the box goes in a row of its own at the foot.
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
    grid->addWidget(box, grid->rowCount(), 0, 1, grid->columnCount());
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  option.checked = box->isChecked();
  return dialog.selectedFiles().constFirst().toStdString();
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

}  // namespace qta
