#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include "app/window/local_path.h"

namespace qta {

// Windows names are UTF-16, which a QString holds whole; the program keeps them in UTF-8, with
// Windows' own separators, as the operator sees paths everywhere else (Qt's dialogs return "/").

std::string LocalPathOf(const QUrl& url) { return FileSystemPathOf(url.toLocalFile()); }

std::string FileSystemPathOf(const QString& path) {
  return QDir::toNativeSeparators(path).toUtf8().toStdString();
}

QString QtPathOf(const std::string& path) { return QString::fromStdString(path); }

// Qt reads the wide command line and leaves out what it took from `argv`.
std::vector<std::string> ArgumentsLeftByQt(int, char**) {
  std::vector<std::string> arguments;
  const QStringList all = QCoreApplication::arguments();
  for (qsizetype i = 1; i < all.size(); ++i) arguments.push_back(FileSystemPathOf(all[i]));
  return arguments;
}

}  // namespace qta
