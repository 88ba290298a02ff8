/*
 * Converts between QStrings and the POSIX file system's bytes using QFile's name codec. Where a
 * QString path has already lost bytes to U+FFFD, FileSystemPathOf rebuilds it one component at a
 * time. For each spoiled name it takes the bytes from the one directory entry that decodes to that
 * name.
 */
#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <filesystem>
#include <optional>
#include <system_error>

#include "app/window/local_path.h"
#include "system/program_arguments.h"

namespace qta {
namespace {

std::string Encoded(const QString& text) { return QFile::encodeName(text).toStdString(); }

// The one name in `folder` that Qt decodes to `decoded`; nothing when none or several do.
std::optional<std::string> NameDecodedAs(const std::string& folder, const QString& decoded) {
  std::optional<std::string> found;
  std::error_code error;
  // A folder that cannot be read, or that fails partway through the listing, ends the search with
  // whatever was found so far.
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (QFile::decodeName(QByteArray::fromStdString(name)) != decoded) continue;
    // A second match makes the name ambiguous, so none is chosen.
    if (found) return std::nullopt;
    found = name;
  }
  return found;
}

}  // namespace

std::string LocalPathOf(const QUrl& url) {
  // The fully encoded path holds every non-ASCII byte as %XX; decoding that, rather than the
  // decoded QString, gives the original bytes back whole.
  return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
}

std::string FileSystemPathOf(const QString& path) {
  const std::string encoded = Encoded(path);
  std::error_code error;
  // A path with no U+FFFD, or whose encoding already names an existing file, needs no repair.
  if (!path.contains(QChar::ReplacementCharacter) || std::filesystem::exists(encoded, error)) {
    return encoded;
  }
  std::string resolved;
  // An absolute path splits with an empty first part, so the '/' added before the second part
  // restores the root.
  const QStringList parts = path.split(QLatin1Char('/'));
  for (qsizetype i = 0; i < parts.size(); ++i) {
    if (i > 0) resolved += '/';
    if (!parts[i].contains(QChar::ReplacementCharacter)) {
      resolved += Encoded(parts[i]);
      continue;
    }
    const std::optional<std::string> name =
        NameDecodedAs(resolved.empty() ? "." : resolved, parts[i]);
    // One part that cannot be resolved gives up on the whole path, which is returned as encoded.
    if (!name) return encoded;
    resolved += *name;
  }
  return resolved;
}

QString QtPathOf(const std::string& path) {
  return QFile::decodeName(QByteArray::fromStdString(path));
}

std::vector<std::string> ArgumentsLeftByQt(int argc, char** argv) {
  return ProgramArguments(argc, argv);
}

}  // namespace qta
