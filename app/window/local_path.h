#pragma once

#include <QString>
#include <QUrl>
#include <string>
#include <vector>

namespace qta {

// Paths as the program holds them: the file system's bytes (UTF-8 on Windows, whose names are
// UTF-16). On a POSIX system a name that is not UTF-8 (a GBK name written by the instrument's
// Windows PCs) does not survive a QString: every odd byte becomes U+FFFD. So the window hands the
// Open command bytes, taken from where they are still whole.

// The path of a local file's URL (a drop on the window), with the bytes its percent-encoding
// carries.
std::string LocalPathOf(const QUrl& url);

// The file system's bytes of a path a Qt dialog returned, with the system's own separators. Where a
// component came back with U+FFFD in place of bytes Qt could not decode, the one name in its folder
// that decodes the same way gives the bytes; a path with no such name, or several, is returned as
// encoded.
std::string FileSystemPathOf(const QString& path);

// A path the program holds, as Qt shows and takes it.
QString QtPathOf(const std::string& path);

// The program's arguments after its name, without those the QApplication took for itself, paths
// as the program holds them: `argv` on POSIX systems, the wide command line on Windows.
std::vector<std::string> ArgumentsLeftByQt(int argc, char** argv);

}  // namespace qta
