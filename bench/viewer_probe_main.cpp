// qta_viewer_probe RECORD: the viewer's window opening RECORD as qta-viewer does, on the
// offscreen platform, ending once the record (or its message) is on view and painted, so that the
// window's peak memory can be measured as a process. Exits 0 when the record loaded, 1 when not.
#include <QApplication>
#include <memory>

#include "app/window/tform1.h"
#include "chart/render/face_set.h"
#include "tests/support/answering_dialogs.h"
#include "viewer/viewer.h"

int main(int argc, char** argv) {
  qta::PrepareFaceSet();
  QApplication app(argc, argv);
  if (argc != 2) return 2;
  qta::TForm1 form(std::make_unique<qta::test::AnsweringDialogs>());
  form.show();
  form.OpenRecord(argv[1]);
  while (form.ReadingRecord()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
  form.repaint();
  return form.viewer().Series1.Count() > 0 ? 0 : 1;
}
