/*
 * Opens paths on XDG desktops. It first checks that the path is a file or folder, then asks
 * xdg-mime for the default program for its MIME type, and only then hands the path's URL to
 * QDesktopServices, so a type with no working default program returns false.
 */
#include <QDesktopServices>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <filesystem>
#include <system_error>

#include "app/window/xdg_opener.h"

namespace qta {
namespace {

constexpr int kQueryTimeoutMs = 5000;

}  // namespace

std::optional<QString> DefaultProgramFor(const QString& mime_type) {
  QProcess query;
  query.start(QStringLiteral("xdg-mime"),
              {QStringLiteral("query"), QStringLiteral("default"), mime_type});
  // A query still running after five seconds is killed, waited for, and counted as no program.
  if (!query.waitForFinished(kQueryTimeoutMs)) {
    query.kill();
    query.waitForFinished();
    return std::nullopt;
  }
  if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) return std::nullopt;
  const QString entry = QString::fromUtf8(query.readAllStandardOutput()).trimmed();
  if (entry.isEmpty()) return std::nullopt;
  // A default left behind by a program that has since been removed opens nothing.
  if (QStandardPaths::locate(QStandardPaths::ApplicationsLocation, entry).isEmpty()) {
    return std::nullopt;
  }
  return entry;
}

bool XdgOpener::Open(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error) &&
      !std::filesystem::is_directory(path, error)) {
    return false;
  }
  // decodeName turns the file system's bytes into a QString using Qt's own encoding of file names.
  const QString file = QFile::decodeName(QByteArray::fromStdString(path));
  if (!DefaultProgramFor(QMimeDatabase().mimeTypeForFile(file).name())) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

std::unique_ptr<DesktopOpener> SystemDesktopOpener() { return std::make_unique<XdgOpener>(); }

}  // namespace qta
