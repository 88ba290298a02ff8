#include <windows.h>

#include <QDir>
#include <QFontDatabase>
#include <QString>

#include "app/cli/offscreen_fonts.h"

namespace qta::cli {
namespace {

// The system's Fonts folder, or an empty text where Windows does not tell it.
QString SystemFonts() {
  wchar_t folder[MAX_PATH];
  const UINT length = GetWindowsDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  return QString::fromWCharArray(folder, static_cast<int>(length)) + "\\Fonts";
}

// Where Windows installs the fonts of the current user alone, or an empty text.
QString UserFonts() {
  const QString local = qEnvironmentVariable("LOCALAPPDATA");
  return local.isEmpty() ? QString() : local + "\\Microsoft\\Windows\\Fonts";
}

}  // namespace

void FindSystemFontsOffscreen() {
  if (!qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR")) return;
  const QString fonts = SystemFonts();
  if (!fonts.isEmpty()) qputenv("QT_QPA_FONTDIR", fonts.toLocal8Bit());
}

void AddUserFontsOffscreen() {
  const QString folder = UserFonts();
  if (folder.isEmpty()) return;
  const QStringList files = QDir(folder).entryList(
      {QStringLiteral("*.ttf"), QStringLiteral("*.ttc"), QStringLiteral("*.otf")}, QDir::Files);
  for (const QString& file : files) QFontDatabase::addApplicationFont(folder + "\\" + file);
}

std::string FontPlaces() {
  const QString system = qEnvironmentVariable("QT_QPA_FONTDIR");
  const QString user = UserFonts();
  return QDir::toNativeSeparators(system + (user.isEmpty() ? "" : "; " + user)).toStdString();
}

}  // namespace qta::cli
