/*
 * Qt's own save dialog is shown with a check box added in a new bottom row of its grid. The box's
 * state is copied into `option` only when the operator accepts a file.
 */
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>

#include "app/window/local_path.h"
#include "app/window/qt_file_dialog.h"
#include "app/window/save_option_dialog.h"

namespace qta {

std::optional<std::string> ChooseSaveFileWithCheckBox(QWidget& owner, const std::string& filter,
                                                      const std::string& suggested,
                                                      SaveDialogOption& option) {
  QFileDialog dialog(&owner, QString(), QString(), QString::fromStdString(filter));
  // Qt's widget dialog is used because it has a layout to add the box to.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  StartSaveDialog(dialog, suggested);
  auto* box = new QCheckBox(QString::fromStdString(option.text), &dialog);
  box->setObjectName(QStringLiteral("CheckBox_SaveOption"));
  box->setChecked(option.checked);
  // Qt's dialog lays itself out on a grid; the box goes in a row of its own at the foot.
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
    // rowCount() is the next free row, and the box spans every column.
    grid->addWidget(box, grid->rowCount(), 0, 1, grid->columnCount());
  }
  SizeToShowColumns(dialog, owner);
  // On cancel, option.checked keeps its earlier value.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  option.checked = box->isChecked();
  return FileSystemPathOf(dialog.selectedFiles().constFirst());
}

}  // namespace qta
