// qta-viewer [RECORD]: the viewer's window; RECORD, when given, is opened at start as if chosen
// in the Open dialog.
#include <QApplication>
#include <QTimer>
#include <string>

#include "app/window/chinese_qt_texts.h"
#include "app/window/tform1.h"
#include "report/output_file.h"

int main(int argc, char** argv) {
  qta::LetWritesFailAtTheFileSizeLimit();
  QApplication app(argc, argv);  // takes Qt's own options out of argv
  qta::InstallChineseQtTexts(app);
  qta::TForm1 form;
  form.show();
  if (argc > 1) {
    // The name as the file system's bytes: a name that is not UTF-8 would not survive a QString.
    QTimer::singleShot(0, &form,
                       [&form, record = std::string(argv[1])] { form.OpenRecord(record); });
  }
  QApplication::exec();
  return 0;
}
