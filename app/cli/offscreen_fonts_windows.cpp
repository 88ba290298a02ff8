#include <windows.h>

#include <QByteArray>
#include <QString>

#include "app/cli/offscreen_fonts.h"

namespace qta::cli {

void FindSystemFontsOffscreen() {
  if (!qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR")) return;
  wchar_t folder[MAX_PATH];
  const UINT length = GetWindowsDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return;
  const QString fonts = QString::fromWCharArray(folder, static_cast<int>(length)) + "\\Fonts";
  qputenv("QT_QPA_FONTDIR", fonts.toLocal8Bit());
}

}  // namespace qta::cli
