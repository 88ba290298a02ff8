// The records opened last, in the open button's context menu: choosing one opens it as 打开
// would; one that is gone leaves the list, which the operator is told; one that cannot be reached
// now is told with the reason.
#include <QAction>
#include <QFile>
#include <QPushButton>
#include <filesystem>
#include <system_error>

#include "app/window/action_menu.h"
#include "app/window/local_path.h"
#include "app/window/qt_shell.h"
#include "app/window/split_button.h"
#include "app/window/tform1.h"
#include "system/native_path.h"
#include "system/path_text.h"
#include "system/small_file.h"
#include "viewer/viewer.h"

namespace qta {

void TForm1::BuildRecentMenu() {
  UseActionsMenu(*Button1_);
  RefreshRecentRecords();
}

void TForm1::RefreshRecentRecords() {
  for (QAction* entry : Button1_->actions()) {
    Button1_->removeAction(entry);
    entry->deleteLater();  // it may be the entry whose choice runs this
  }
  const std::vector<std::string> records = settings_->RecentRecords();
  if (records.empty()) {
    auto* none = new QAction(QStringLiteral("（没有最近打开的记录）"), Button1_);
    none->setEnabled(false);
    Button1_->addAction(none);
  }
  for (std::size_t i = 0; i < records.size(); ++i) {
    const QString path = QtPathOf(records[i]);
    auto* entry = new QAction(QStringLiteral("&%1  %2").arg(i + 1).arg(
                                  QString(path).replace(QLatin1Char('&'), QStringLiteral("&&"))),
                              Button1_);
    entry->setObjectName(QStringLiteral("Button1_Recent%1").arg(i + 1));
    connect(entry, &QAction::triggered, this,
            [this, record = records[i]] { OpenRecentRecord(record); });
    Button1_->addAction(entry);
  }
}

void TForm1::OpenRecentRecord(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::exists(NativePath(path), error)) {
    // Only a record that is gone leaves the list; one that cannot be reached now (a loop of
    // links, no permission on its way) stays, and the operator is told why.
    if (!error || error == std::errc::no_such_file_or_directory ||
        error == std::errc::not_a_directory) {
      settings_->ForgetRecord(path);
      RefreshRecentRecords();
      shell_->ShowMessage(kRecentRecordMissing + PathText(path), kMessageCaption);
    } else {
      shell_->ShowMessage(
          kRecentRecordUnreachable + FileOpenProblemText(error) + "）：" + PathText(path),
          kMessageCaption);
    }
    return;
  }
  OpenRecord(path);
}

}  // namespace qta
