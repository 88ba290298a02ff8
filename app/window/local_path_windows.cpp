#include <QByteArray>

#include "app/window/local_path.h"

namespace qta {

// Windows names are UTF-16, which a QString holds whole; the program keeps them in UTF-8.

std::string LocalPathOf(const QUrl& url) { return url.toLocalFile().toUtf8().toStdString(); }

std::string FileSystemPathOf(const QString& path) { return path.toUtf8().toStdString(); }

}  // namespace qta
