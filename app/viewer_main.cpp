// qta-viewer [RECORD]: the viewer's window; RECORD, when given, is opened at start as if chosen
// in the Open dialog.
#include <QApplication>
#include <QTimer>

#include "app/window/tform1.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  qta::TForm1 form;
  form.show();
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() > 1) {
    QTimer::singleShot(0, &form, [&form, record = arguments.at(1)] { form.OpenRecord(record); });
  }
  QApplication::exec();
  return 0;
}
