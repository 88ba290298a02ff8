#include "app/window/dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

#include "app/window/local_path.h"

namespace qta {

std::optional<std::string> QtDialogs::ChooseFile(QWidget& owner, const std::string& filter) {
  const QString path =
      QFileDialog::getOpenFileName(&owner, QString(), QString(), QString::fromStdString(filter));
  if (path.isEmpty()) return std::nullopt;
  return FileSystemPathOf(path);
}

void QtDialogs::Tell(QWidget& owner, const std::string& text, const std::string& caption) {
  QMessageBox box(QMessageBox::Warning, QString::fromStdString(caption),
                  QString::fromStdString(text), QMessageBox::Ok, &owner);
  box.exec();
}

}  // namespace qta
