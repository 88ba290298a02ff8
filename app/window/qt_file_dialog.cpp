/*
 * Two helpers prepare a QFileDialog before its caller runs it: one sizes the dialog and its file
 * columns, the other makes it a save dialog aimed at a suggested path.
 */
#include "app/window/qt_file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QScreen>
#include <QTreeView>

#include "app/window/dialogs.h"
#include "app/window/local_path.h"

namespace qta {

void SizeToShowColumns(QFileDialog& dialog, const QWidget& owner) {
  QSize size(QtDialogs::kFileDialogWidth, QtDialogs::kFileDialogHeight);
  if (const QScreen* screen = owner.screen()) {
    // The size is capped at 90% of the screen's available area, per dimension: a 1280 x 720 work
    // area bounds it to 1152 x 648.
    size = size.boundedTo(screen->availableGeometry().size() * 0.9);
  }
  dialog.resize(size);
  if (auto* files = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
    QHeaderView* header = files->header();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    // This is set after the blanket mode, so that only the name column stretches.
    header->setSectionResizeMode(0, QHeaderView::Stretch);
  }
}

void StartSaveDialog(QFileDialog& dialog, const std::string& suggested) {
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  const QFileInfo start(QtPathOf(suggested));
  dialog.setDirectory(start.absolutePath());
  dialog.selectFile(start.fileName());
}

}  // namespace qta
