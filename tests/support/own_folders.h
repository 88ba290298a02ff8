#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

namespace qta::test {

// The program's temporary files (TMPDIR on POSIX systems, TMP on Windows) and its settings (the
// settings folder of XDG_CONFIG_HOME; Windows' is that of the test's own Wine prefix) go to
// `folder`, never the user's.
inline void UseOwnFolders(const QString& folder) {
  for (const char* name : {"TMPDIR", "TMP", "XDG_CONFIG_HOME"}) {
    qputenv(name, QFile::encodeName(QDir::toNativeSeparators(folder)));
  }
}

}  // namespace qta::test
