#include "app/window/qt_shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>
#include <filesystem>

#include "app/form/dialog_filter.h"
#include "chart/render/chart_renderer.h"

namespace qta {

QtShell::QtShell(QWidget& window, QWidget& busy_button, std::unique_ptr<Dialogs> dialogs)
    : window_(window), busy_button_(busy_button), dialogs_(std::move(dialogs)) {}

std::optional<std::string> QtShell::ShowOpenDialog(const std::string& filter) {
  return dialogs_->ChooseFile(window_, QtFileFilter(filter));
}

void QtShell::ShowMessage(const std::string& text, const std::string& caption) {
  dialogs_->Tell(window_, text, caption);
}

std::optional<std::string> QtShell::ShowSaveDialog(const std::string& filter,
                                                   const std::string& default_name) {
  if (save_folder_.empty()) {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    save_folder_ = (QDir(documents).exists() ? documents : QDir::homePath()).toStdString();
  }
  const std::string suggested = (std::filesystem::path(save_folder_) / default_name).string();
  std::optional<std::string> chosen =
      dialogs_->ChooseSaveFile(window_, QtFileFilter(filter), suggested);
  if (chosen) save_folder_ = std::filesystem::path(*chosen).parent_path().string();
  return chosen;
}

bool QtShell::Ask(const std::string& text, const std::string& caption) {
  return dialogs_->Ask(window_, text, caption);
}

bool QtShell::ChoosePrinter(QPrinter& printer) { return dialogs_->ChoosePrinter(window_, printer); }

void QtShell::FillWorkArea() {
  if (window_.isMaximized() || window_.isFullScreen()) window_.showNormal();
  const QRect area = window_.screen()->availableGeometry();
  // The frame goes inside the work area too: the client is the area less the frame's margins.
  const QRect frame = window_.frameGeometry();
  const QRect client = window_.geometry();
  const QRect target =
      area.adjusted(client.left() - frame.left(), client.top() - frame.top(),
                    client.right() - frame.right(), client.bottom() - frame.bottom());
  window_.setGeometry(target);
}

bool QtShell::OpenWithDesktop(const std::string& path) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

std::string QtShell::ChartPicture(const Chart& chart) { return ChartPng(chart); }

void QtShell::SetBusyCursor(bool busy) {
  if (busy) {
    busy_button_.setCursor(Qt::WaitCursor);
  } else {
    busy_button_.unsetCursor();
  }
}

void QtShell::CloseWindow() { window_.close(); }

}  // namespace qta
