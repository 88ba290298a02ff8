#pragma once

class QCoreApplication;

namespace qta {

// Qt's own texts (the file dialog, the message boxes' buttons, the print dialog) in Chinese, like
// the rest of the window, whatever the desktop's language. Returns false when Qt's Chinese
// translations are not installed; Qt's English texts stay then.
bool InstallChineseQtTexts(QCoreApplication& application);

}  // namespace qta
