#pragma once

class QCoreApplication;

namespace qta {

// Qt's own texts (the file dialog, the message boxes' buttons, the print dialog) in Chinese, like
// the rest of the window, whatever the desktop's language, with the few that Qt's translations
// lack (the file dialog's type of a folder) supplied. Returns false when Qt's Chinese
// translations are not installed; Qt's English texts stay then, but for those supplied.
bool InstallChineseQtTexts(QCoreApplication& application);

// Where the environment names no locale for the program (LC_ALL, LC_MESSAGES and LANG unset, or
// the plain C or POSIX locale), the program takes the Chinese one, so that Qt's file dialog shows
// dates, sizes and file types in Chinese too. A locale the operator chose stays. Runs before the
// application object is made, which reads the environment.
void UseChineseLocaleWhereNoneIsSet();

}  // namespace qta
