// qta-viewer [--reset-settings] [RECORD]: the viewer's window; RECORD, when given, is opened at
// start as if chosen in the Open dialog. --reset-settings forgets the remembered folders and
// records before the window opens.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/window/chinese_qt_texts.h"
#include "app/window/tform1.h"
#include "app/window/viewer_settings.h"

int main(int argc, char** argv) {
  qta::UseChineseLocaleWhereNoneIsSet();
  QApplication app(argc, argv);  // takes Qt's own options out of argv
  int next = 1;
  if (next < argc && std::strcmp(argv[next], "--reset-settings") == 0) {
    ++next;
    if (!qta::ViewerSettings::Reset(qta::ViewerSettings::DefaultFile())) {
      std::fprintf(stderr, "qta-viewer: 无法删除设置文件\n");
    }
  }
  qta::InstallChineseQtTexts(app);
  qta::TForm1 form;
  form.show();
  if (next < argc) {
    // The name as the file system's bytes: a name that is not UTF-8 would not survive a QString.
    QTimer::singleShot(0, &form,
                       [&form, record = std::string(argv[next])] { form.OpenRecord(record); });
  }
  QApplication::exec();
  return 0;
}
